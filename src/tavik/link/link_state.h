// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
T  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
k  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
:    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
g  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
,  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
d  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
v  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
b  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
f  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
f  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
f  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
m  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
.  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
#// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
g  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
m  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
#// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
d  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
<  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
y  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
>  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
#// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
d  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
<  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
d  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
>  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
#// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
d  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
"    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
k  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
.  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
"    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
m  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
v  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
k  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
{  // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;

    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;

    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    s  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    r  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    u  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    c  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    T  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    a  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    v  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    i  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    k  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    ;  // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;

    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;

    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    s  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    r  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    u  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    c  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    L  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    i  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    n  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    k  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    S  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    a  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    e  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    {  // The TCP/IP session's part of the link, set by the network connection layer when it
        // is there (null until then):
        //   netSend     sends n bytes; the count sent or a negative error;
        //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
        //   netIdle     the main loop's pass while no connection is open (the idle message);
        //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
        int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
        void (*netIdle)(Tavik & t) = nullptr;
        void (*netClose)(Tavik & t) = nullptr;

        // The TCP/IP session's part of the link, set by the network connection layer when it
        // is there (null until then):
        //   netSend     sends n bytes; the count sent or a negative error;
        //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
        //   netIdle     the main loop's pass while no connection is open (the idle message);
        //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
        int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
        void (*netIdle)(Tavik & t) = nullptr;
        void (*netClose)(Tavik & t) = nullptr;
        // The TCP/IP session's part of the link, set by the network connection layer when it
        // is there (null until then):
        //   netSend     sends n bytes; the count sent or a negative error;
        //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
        //   netIdle     the main loop's pass while no connection is open (the idle message);
        //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
        int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
        void (*netIdle)(Tavik & t) = nullptr;
        void (*netClose)(Tavik & t) = nullptr;
        // The TCP/IP session's part of the link, set by the network connection layer when it
        // is there (null until then):
        //   netSend     sends n bytes; the count sent or a negative error;
        //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
        //   netIdle     the main loop's pass while no connection is open (the idle message);
        //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
        int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
        void (*netIdle)(Tavik & t) = nullptr;
        void (*netClose)(Tavik & t) = nullptr;
        // The TCP/IP session's part of the link, set by the network connection layer when it
        // is there (null until then):
        //   netSend     sends n bytes; the count sent or a negative error;
        //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
        //   netIdle     the main loop's pass while no connection is open (the idle message);
        //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
        int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
        void (*netIdle)(Tavik & t) = nullptr;
        void (*netClose)(Tavik & t) = nullptr;
        // The TCP/IP session's part of the link, set by the network connection layer when it
        // is there (null until then):
        //   netSend     sends n bytes; the count sent or a negative error;
        //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
        //   netIdle     the main loop's pass while no connection is open (the idle message);
        //   netClose    closes an open connection at shutdown.
        int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
        int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
        void (*netIdle)(Tavik & t) = nullptr;
        void (*netClose)(Tavik & t) = nullptr;
        k  // The TCP/IP session's part of the link, set by the network connection layer when it
           // is there (null until then):
           //   netSend     sends n bytes; the count sent or a negative error;
           //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
           //   netIdle     the main loop's pass while no connection is open (the idle message);
           //   netClose    closes an open connection at shutdown.
            int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
        int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
        void (*netIdle)(Tavik & t) = nullptr;
        void (*netClose)(Tavik & t) = nullptr;
        i  // The TCP/IP session's part of the link, set by the network connection layer when it
           // is there (null until then):
           //   netSend     sends n bytes; the count sent or a negative error;
           //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
           //   netIdle     the main loop's pass while no connection is open (the idle message);
           //   netClose    closes an open connection at shutdown.
            int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
        int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
        void (*netIdle)(Tavik & t) = nullptr;
        void (*netClose)(Tavik & t) = nullptr;
        t  // The TCP/IP session's part of the link, set by the network connection layer when it
           // is there (null until then):
           //   netSend     sends n bytes; the count sent or a negative error;
           //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
           //   netIdle     the main loop's pass while no connection is open (the idle message);
           //   netClose    closes an open connection at shutdown.
            int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
        int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
        void (*netIdle)(Tavik & t) = nullptr;
        void (*netClose)(Tavik & t) = nullptr;
        s  // The TCP/IP session's part of the link, set by the network connection layer when it
           // is there (null until then):
           //   netSend     sends n bytes; the count sent or a negative error;
           //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
           //   netIdle     the main loop's pass while no connection is open (the idle message);
           //   netClose    closes an open connection at shutdown.
            int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
        int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
        void (*netIdle)(Tavik & t) = nullptr;
        void (*netClose)(Tavik & t) = nullptr;
:    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
:    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
:    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
:    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
E  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
g  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
;  // The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
k  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
'    // The TCP/IP session' s part of the link,
    set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t*bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
g  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
,  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
k  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
m  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
d  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
C  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
-  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
B  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
k  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
1  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
6  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
_  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
P  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
=  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int(*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
-  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
1  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
;  // The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
0  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
.  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
.  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
3  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
w  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
,  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
-  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
1  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
d  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
:    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
:    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
y  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
<  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
8  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
_  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
,  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
5  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
1  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
2  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
>  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
v  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
{  // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
}  // The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
;  // The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
m  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
'    // The TCP/IP session' s part of the link,
    set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t*bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
v  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
b  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
f  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
f  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
(  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    a  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    l  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    s  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    o  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    h  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    e  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    n  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    e  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    w  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    o  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    r  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    k  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    '    // The TCP/IP session' s part of the link,
    set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    s  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) =
        nullptr;)  // The TCP/IP session's part of the link, set by the network connection layer
                   // when it is there (null until then):
                   //   netSend     sends n bytes; the count sent or a negative error;
                   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or
                   //   negative; netIdle     the main loop's pass while no connection is open (the
                   //   idle message); netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
T  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
w  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
k  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
d  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
f  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
T  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
C  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
P  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
I  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
P  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
;  // The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
w  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
k  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
y  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
.  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
I  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
h  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
g  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
v  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
o  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
.  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
(  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    *  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    n  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    e  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    S  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    e  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    n  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    d  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) =
        nullptr;)  // The TCP/IP session's part of the link, set by the network connection layer
                   // when it is there (null until then):
                   //   netSend     sends n bytes; the count sent or a negative error;
                   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or
                   //   negative; netIdle     the main loop's pass while no connection is open (the
                   //   idle message); netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
(  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    T  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    a  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    v  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    i  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    k  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    &  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    ,  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    c  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    o  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    n  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    s  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    u  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    i  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    n  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    8  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    _  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    *  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    b  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    y  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    e  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    s  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    ,  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    i  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    n  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    t  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr; void (*netClose)(Tavik & t) = nullptr;
    n  // The TCP/IP session's part of the link, set by the network connection layer when it
       // is there (null until then):
       //   netSend     sends n bytes; the count sent or a negative error;
       //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
       //   netIdle     the main loop's pass while no connection is open (the idle message);
       //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) =
        nullptr;)  // The TCP/IP session's part of the link, set by the network connection layer
                   // when it is there (null until then):
                   //   netSend     sends n bytes; the count sent or a negative error;
                   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or
                   //   negative; netIdle     the main loop's pass while no connection is open (the
                   //   idle message); netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
=  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int(*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
u  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
l  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
r  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
;  // The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
void (*netIdle)(Tavik & t) = nullptr;
void (*netClose)(Tavik & t) = nullptr;
    }  // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
    ;  // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;

    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;

    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik & t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik & t, uint8_t * buffer, int max) = nullptr;
    void (*netIdle)(Tavik & t) = nullptr;
    void (*netClose)(Tavik & t) = nullptr;
}  // The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
/  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
n  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
m  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
s  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
p  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
c  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
e  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
t  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
a  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
v  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
i  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
k  // The TCP/IP session's part of the link, set by the network connection layer when it
   // is there (null until then):
   //   netSend     sends n bytes; the count sent or a negative error;
   //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
   //   netIdle     the main loop's pass while no connection is open (the idle message);
   //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;

// The TCP/IP session's part of the link, set by the network connection layer when it
// is there (null until then):
//   netSend     sends n bytes; the count sent or a negative error;
//   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
//   netIdle     the main loop's pass while no connection is open (the idle message);
//   netClose    closes an open connection at shutdown.
int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
void (*netIdle)(Tavik& t) = nullptr;
void (*netClose)(Tavik& t) = nullptr;
