/*
 * Turns messages into length-prefixed byte frames and back, with every number little-endian
 * whatever the host. Encoding appends to the caller's buffer; decoding looks at the front of a
 * buffer that may hold less or more than one frame and reports how many bytes it used. The view
 * decoder does all the checking, and the copying decoder builds on it.
 */
#include "platform/ipc/frame.h"

#include "platform/ipc/ipc.h"

namespace zv::ipc {
namespace {

void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t getU32(std::string_view in, std::size_t at) {
  std::uint32_t v = 0;
  // Without the unsigned cast a byte such as 0x80 could be sign-extended and set all higher bits.
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

bool knownKind(std::uint8_t k) {
  return k >= static_cast<std::uint8_t>(FrameKind::Connect) && k <= static_cast<std::uint8_t>(FrameKind::Nack);
}

// kind, format and the two length words
constexpr std::size_t kBodyFixed = 1 + 4 + 4 + 4;

}  // namespace

void encodeFrame(const Frame& frame, std::string& out) {
  const std::size_t body = kBodyFixed + frame.first.size() + frame.second.size();
  // Each size is tested alone too, since a huge one could wrap the sum. Throwing before the first
  // write leaves `out` as it was, so Server::queue can still append a Nack.
  if (frame.first.size() > kMaxFrameBody || frame.second.size() > kMaxFrameBody || body > kMaxFrameBody) {
    throw IpcError(IpcErrc::Broken, "Nachricht zu groß für die Übertragung");
  }
  out.reserve(out.size() + kFrameHeader + body);
  putU32(out, kFrameMagic);
  putU32(out, static_cast<std::uint32_t>(body));
  out.push_back(static_cast<char>(frame.kind));
  putU32(out, frame.format);
  putU32(out, static_cast<std::uint32_t>(frame.first.size()));
  out.append(frame.first);
  putU32(out, static_cast<std::uint32_t>(frame.second.size()));
  out.append(frame.second);
}

// On Ok the views point into `buffer`, which must outlive them; otherwise `frame` and `consumed`
// stay untouched.
DecodeStatus decodeFrameView(std::string_view buffer, FrameView& frame, std::size_t& consumed) {
  // The header is judged as soon as it is complete, so a bad peer is
  // dropped before anything of its body is buffered.
  if (buffer.size() >= 4 && getU32(buffer, 0) != kFrameMagic) return DecodeStatus::Bad;
  if (buffer.size() < kFrameHeader) return DecodeStatus::NeedMore;
  const std::uint32_t body = getU32(buffer, 4);
  if (body > kMaxFrameBody || body < kBodyFixed) return DecodeStatus::Bad;
  if (buffer.size() - kFrameHeader < body) return DecodeStatus::NeedMore;

  const std::string_view b = buffer.substr(kFrameHeader, body);
  const auto kind = static_cast<std::uint8_t>(b[0]);
  if (!knownKind(kind)) return DecodeStatus::Bad;
  const std::uint32_t format = getU32(b, 1);
  std::size_t at = 5;
  const std::uint32_t n1 = getU32(b, at);
  at += 4;
  // Subtracting avoids overflow from a forged length. With texts of 2 and 3 bytes the body is 18:
  // at is 9, 7 bytes follow the first text, enough for the second length word.
  if (n1 > b.size() - at || b.size() - at - n1 < 4) return DecodeStatus::Bad;
  const std::string_view s1 = b.substr(at, n1);
  at += n1;
  const std::uint32_t n2 = getU32(b, at);
  at += 4;
  // The second text must end exactly with the body; spare bytes are refused.
  if (n2 != b.size() - at) return DecodeStatus::Bad;

  frame.kind = static_cast<FrameKind>(kind);
  frame.format = format;
  frame.first = s1;
  frame.second = b.substr(at, n2);
  consumed = kFrameHeader + body;
  return DecodeStatus::Ok;
}

DecodeStatus decodeFrame(std::string_view buffer, Frame& frame, std::size_t& consumed) {
  FrameView v;
  const DecodeStatus st = decodeFrameView(buffer, v, consumed);
  if (st != DecodeStatus::Ok) return st;
  frame.kind = v.kind;
  frame.format = v.format;
  frame.first.assign(v.first);
  frame.second.assign(v.second);
  return st;
}

}  // namespace zv::ipc
