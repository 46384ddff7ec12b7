#include "app/DataModule.h"

// The data module's connections come with the database layer; until it is linked into this program the
// floating window runs without them (the favourites import opens its own store).
void CreateDataModule() {}
