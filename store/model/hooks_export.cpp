#include "platform/ui_hooks.h"

NV_DEFINE_PLATFORM_HOOKS_EXPORT()
