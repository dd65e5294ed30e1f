/*
 * Lends the display to local screens, handing the caller a small record of the replaced state that
 * the matching closing call needs.
 */
#include "tavik/screen/plain_text_view.h"

#include "tavik/screen/output.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

namespace tavik {

PlainTextSwitch enterPlainText(Tavik& t) {
    PlainTextSwitch s{t.video.displayMode};
    // Asked before displayMode changes, while the view being left still decides.
    if (isGraphicsView(t)) setPalette(t, 1);
    t.video.displayMode = plainTextMode(t);
    // Not kept in s, so leavePlainText does not bring blanking back.
    t.screen.displayBlanked = false;
    setupVideo(t, false);
    return s;
}

void leavePlainText(Tavik& t, const PlainTextSwitch& s) {
    t.video.displayMode = s.savedMode;
    setupVideo(t, false);
    if (isGraphicsView(t)) setPalette(t, 0);
}

FullPage beginFullPage(Tavik& t, uint8_t attr) {
    ScreenModel& m = t.screen;
    FullPage page{m.currentAttr, m.lineAttr};
    m.lineAttr.fill(0);
    m.currentAttr = attr;
    if (isGraphicsView(t)) setPalette(t, 1);
    clearDisplay(t, attr);
    return page;
}

void endFullPage(Tavik& t, const FullPage& page, bool clear) {
    ScreenModel& m = t.screen;
    m.currentAttr = page.savedAttr;
    // Comes after currentAttr is restored; without clear, the page's cells are left for the caller
    // to paint over.
    if (clear) clearDisplay(t, m.currentAttr);
    m.lineAttr = page.savedLines;
    if (isGraphicsView(t)) setPalette(t, 0);
}

}  // namespace tavik
