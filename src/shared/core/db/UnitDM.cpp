/*
 * Defines the global data module and binds each query to its connection.
 */
#include "core/db/UnitDM.h"

TDM* DM = nullptr;

TDM::TDM() : ADOQuery1(ADOConnection1), ADO2Query1(ADOConnection2) {}
