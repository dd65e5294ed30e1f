// Owner: video adapter. Stub created with the project skeleton; the owner fills it in.
#pragma once

namespace pc {

class VideoAdapter {};

}  // namespace pc
