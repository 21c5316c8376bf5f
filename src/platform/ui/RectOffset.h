#pragma once
// Padding inside a rectangle, in canvas units; negative values push content out.
namespace tc {

template <class T>
class TypeBuilder;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const RectOffset&) const = default;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    static void Reflect(TypeBuilder<RectOffset>& t);
};

}  // namespace tc
