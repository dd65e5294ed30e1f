// USER Fkey SETUP: the labels and strings of the eight user function keys.
#pragma once

namespace tavik {

struct Tavik;

// The screen, from F7 NEXT SETUP on OPTIONS SETUP. Returns kSetupBack, kSetupLeave (Alt-1)
// or kSetupLeaveKeep (Alt-2). The edits are in the configuration record at once.
int runUserKeySetup(Tavik& t);

// The factory user keys: key k gets the label "   Fk" padded to 16 and the string ESC O
// and the letter c + k - 1.
void applyUserKeyDefaults(Tavik& t);

// The two columns of the screen: the labels (two lines of 8 each) and the strings.
void drawUserKeyLabels(Tavik& t);
void drawUserKeyStrings(Tavik& t);

}  // namespace tavik
