/*
 * Registers the library's compiled-in resources once per run, however often it is called.
 */
#include "designer/base/Resources.h"

#include <QtGlobal>

void InitBaseResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}
