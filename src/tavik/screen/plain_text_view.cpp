#include "tavik/screen/plain_text_view.h"

#include "tavik/screen/video.h"
#include "tavik/tavik.h"

namespace tavik {

PlainTextSwitch enterPlainText(Tavik& t) {
    PlainTextSwitch s{t.video.displayMode};
    if (isGraphicsView(t)) setPalette(t, 1);
    t.video.displayMode = plainTextMode(t);
    t.screen.displayBlanked = false;
    setupVideo(t, false);
    return s;
}

void leavePlainText(Tavik& t, const PlainTextSwitch& s) {
    t.video.displayMode = s.savedMode;
    setupVideo(t, false);
    if (isGraphicsView(t)) setPalette(t, 0);
}

}  // namespace tavik
