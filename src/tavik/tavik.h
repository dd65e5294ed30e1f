// The run's context: every record the terminal keeps for the whole session, in one
// object, so that nothing is a hidden global and a test can build its own in a few lines.
//
// Each member's type lives in the header of the folder that owns it; functions of the
// system take a `Tavik&` and use what they need from it.
#pragma once

#include "tavik/config/config_record.h"
#include "tavik/dial/dial_state.h"
#include "tavik/emulation/graphics_state.h"
#include "tavik/emulation/parser_state.h"
#include "tavik/link/link_state.h"
#include "tavik/net/net_state.h"
#include "tavik/print/print_state.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_state.h"
#include "tavik/screen/video_state.h"
#include "tavik/setup/setup_state.h"
#include "tavik/session/key_state.h"
#include "tavik/session/session_state.h"
#include "tavik/session/start_options.h"
#include "tavik/transfer/transfer_state.h"

namespace pc {
class Machine;
}

namespace tavik {

struct Tavik {
    explicit Tavik(pc::Machine& machine) : pc(machine) {}
    Tavik(const Tavik&) = delete;
    Tavik& operator=(const Tavik&) = delete;

    pc::Machine& pc;          // the virtual PC: clock, keyboard, video, speaker, printers, DOS
    ConfigRecord config;      // the live settings (config/)
    ConfigPaths paths;        // configuration directory and file names (config/)
    StartOptions options;     // what the command line set (session/)
    SessionState session;     // session flags and diagnostic registers (session/)
    LinkState link;           // the serial engine and the open port (link/)
    ScreenModel screen;       // the host's picture (screen/)
    VideoState video;         // display mode, fonts, palettes, cursor (screen/)
    StatusState status;       // the bottom lines (screen/)
    ParserState parser;       // the escape-sequence interpreter (emulation/)
    GraphicsCommandState graphics;  // host drawing commands (emulation/)
    KeyState keys;            // function-key banks and editing-key strings (session/)
    PrintState print;         // printer echo, controller, printer file (print/)
    TransferState transfer;   // the file-transfer dialogue (transfer/)
    SetupState setup;         // the setup screens (setup/)
    NetState net;             // the TCP/IP connection and its telnet state (net/)
    DialState dial;           // dialing directory and modem strings (dial/)
};

}  // namespace tavik
