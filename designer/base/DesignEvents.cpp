#include "designer/base/DesignEvents.h"
