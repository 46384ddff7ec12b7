#include "app/DataModule.h"

#include <memory>

#include "core/db/UnitDM.h"

void CreateDataModule()
{
    // Lives until the process ends; the windows that use it are gone by then.
    static std::unique_ptr<TDM> dataModule;
    if (!dataModule) {
        dataModule = std::make_unique<TDM>();
        DM = dataModule.get();
    }
}
