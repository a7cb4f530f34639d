// The smallest MP4 the movie player accepts: an "ftyp" box and a "moov" box
// holding a movie header of the given length (time scale 1000), version 0 or 1.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Bytes.h"

namespace Engine::Testing {

inline void PutBe(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PutBox(Bytes& out, const char* type, const Bytes& body) {
  PutBe(out, body.size() + 8, 4);
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
}

inline Bytes MakeMp4(double seconds, int version = 0) {
  Bytes ftyp{'i', 's', 'o', 'm', 0, 0, 2, 0, 'i', 's', 'o', 'm'};
  Bytes mvhd;
  PutBe(mvhd, static_cast<std::uint64_t>(version) << 24, 4);  // version and flags
  const int wide = version == 1 ? 8 : 4;
  PutBe(mvhd, 0, wide);  // created
  PutBe(mvhd, 0, wide);  // modified
  PutBe(mvhd, 1000, 4);
  PutBe(mvhd, static_cast<std::uint64_t>(seconds * 1000 + 0.5), wide);
  Bytes moov;
  PutBox(moov, "mvhd", mvhd);
  Bytes file;
  PutBox(file, "ftyp", ftyp);
  PutBox(file, "free", Bytes(5, 0));
  PutBox(file, "moov", moov);
  return file;
}

}  // namespace Engine::Testing
