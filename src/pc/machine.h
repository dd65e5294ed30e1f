// The virtual PC: the hardware and BIOS/DOS services the terminal is written against,
// backed by Linux. The system and the kits call into it; presenters read it.
#pragma once

#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/printer.h"
#include "pc/speaker.h"
#include "pc/video.h"

namespace pc {

class Machine {
public:
    Clock clock;            // 18.2 ticks a second, real or virtual time, the idle hook
    Keyboard keyboard;      // BIOS enhanced keyboard queue and the Ctrl-Break flag
    Speaker speaker;        // timer channel 2 and port 0x61, with a log of tones
    VideoAdapter video;     // text and planar memory, registers, palette, cursor
    PrinterPorts printers;  // LPT1 and LPT2
    Dos dos;                // environment, directories, console, Ctrl-C
};

}  // namespace pc
