// The framed messages that the IPC endpoints exchange over a stream socket.
//
// Every frame is a fixed header and a body:
//
//   offset 0   u32  magic 0x3149565A ("ZVI1" in memory order)
//   offset 4   u32  body length, at most kMaxFrameBody
//   body:      u8   kind (FrameKind)
//              u32  format code of the data (1 = text)
//              u32  length, then the bytes of the first string
//              u32  length, then the bytes of the second string
//
// All integers are little-endian. The meaning of the two strings depends on
// the kind: for Connect they are the service and the topic, for a
// transaction the item and the data, for a reply the answer data.
//
// Texts travel as UTF-8, the encoding of all text in memory; the data of a
// transaction is carried byte for byte, so the layer above decides what a
// terminator or an empty payload means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv::ipc {

inline constexpr std::uint32_t kFrameMagic = 0x3149565A;
inline constexpr std::size_t kFrameHeader = 8;
// Upper bound of one body; plant texts are far smaller. A header that
// announces more is a protocol error, so no reader ever allocates more.
inline constexpr std::size_t kMaxFrameBody = 16u * 1024u * 1024u;

enum class FrameKind : std::uint8_t {
  Connect = 1,  // first = service, second = topic
  Accept = 2,   // conversation open
  Refuse = 3,   // conversation refused; the server closes the socket
  Execute = 4,  // first = item, second = command bytes
  Poke = 5,     // first = item, second = data bytes
  Request = 6,  // first = item
  Ack = 7,      // transaction processed; second = answer data of a request
  Nack = 8,     // transaction not processed; second = the reason of a refusal (may be empty)
};

struct Frame {
  FrameKind kind = FrameKind::Nack;
  std::uint32_t format = 0;
  std::string first;
  std::string second;
};

// Appends the encoded frame to `out`. Throws IpcError (Broken) when the
// strings do not fit into one frame.
void encodeFrame(const Frame& frame, std::string& out);

enum class DecodeStatus { NeedMore, Ok, Bad };

// Decodes one frame from the start of `buffer`. Ok: `frame` is filled and
// `consumed` is the number of bytes it took. NeedMore: the frame is not
// complete yet (the header is already checked). Bad: wrong magic, a body
// length above the limit, an unknown kind, or string lengths that do not
// add up to the body exactly.
DecodeStatus decodeFrame(std::string_view buffer, Frame& frame, std::size_t& consumed);

// The same without copying: the two strings point into `buffer`, which
// must outlive their use.
struct FrameView {
  FrameKind kind = FrameKind::Nack;
  std::uint32_t format = 0;
  std::string_view first;
  std::string_view second;
};
DecodeStatus decodeFrameView(std::string_view buffer, FrameView& frame, std::size_t& consumed);

}  // namespace zv::ipc
