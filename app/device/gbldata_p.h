#pragma once

// Test hook of the data store: makes the allocation of one record type fail
// on the next creation (-1 turns it off), to reach the failed-store state.
void gblDataFailAllocationOf(int type);
