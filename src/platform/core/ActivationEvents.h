#pragma once
// Designer events raised when its object becomes active in the hierarchy and when it
// stops being so: scene data can tie a call to a screen being shown or hidden without
// code of its own. Activating an object that is already active raises nothing.
//
// JSON: {"type": "ActivationEvents", "onDeactivate": [{"target": "#taskbar", "method": "ResetTaskBar"}]}
#include "platform/core/Component.h"
#include "platform/core/DesignerEvent.h"

namespace tc {

template <class T>
class TypeBuilder;

class ActivationEvents : public Component {
public:
    DesignerEvent onActivate;
    DesignerEvent onDeactivate;

    void OnActivate() override;
    void OnDeactivate() override;
    static void Reflect(TypeBuilder<ActivationEvents>& t);
};

}  // namespace tc
