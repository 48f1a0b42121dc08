#pragma once

#include "engine/table/RecordTable.h"

// Holds the table's grids still for the length of a scope, also when it is left by an
// exception.
class TControlsHeld {
public:
    explicit TControlsHeld(TRecordTable &table) : FTable(table) { FTable.DisableControls(); }
    ~TControlsHeld() { FTable.EnableControls(); }
    TControlsHeld(const TControlsHeld &) = delete;
    TControlsHeld &operator=(const TControlsHeld &) = delete;

private:
    TRecordTable &FTable;
};
