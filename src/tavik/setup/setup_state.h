// What the setup screens keep between their runs.
#pragma once

namespace tavik {

struct SetupState {
    int selected = 0;          // the selected field of OPTIONS SETUP (0..33)
    bool noPortFound = false;  // no link at all: the port label of value 0 reads "__N/A__"
};

}  // namespace tavik
