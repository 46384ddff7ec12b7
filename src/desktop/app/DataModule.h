#pragma once

// Creates the data module (DM) once, right after the floating window and before the message loop; it lives
// until the process ends.
void CreateDataModule();
