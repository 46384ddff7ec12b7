#pragma once
#include "core/db/Database.h"

// The data module: the only owner of the program's connections and queries.
// Favorites.db lives on connection 1, App.db on connection 2.
class TDM final {
public:
    TDM();
    SqlConnection ADOConnection1;
    SqlQuery ADOQuery1;
    SqlConnection ADOConnection2;
    SqlQuery ADO2Query1;
};

// Created by the program entry right after the floating window; null before that.
extern TDM* DM;
