#include "platform/backend/Backend.h"

namespace tc {

Backend::~Backend() = default;

}  // namespace tc
