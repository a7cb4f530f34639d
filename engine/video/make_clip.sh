#!/usr/bin/env bash
# Makes a short test movie with ffmpeg: the test picture (a frame counter on
# colour bars) over a 440 Hz tone, H.264 and AAC in an MP4 whose index comes
# first, so a cut-off copy still opens.
# Usage: make_clip.sh OUT WIDTH HEIGHT FPS SECONDS [silent]
set -euo pipefail
out=$1 width=$2 height=$3 fps=$4 seconds=$5
audio=(-f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$seconds" -c:a aac -b:a 48k)
[[ "${6:-}" == silent ]] && audio=(-an)
tmp="$out.part.mp4"
ffmpeg -nostdin -loglevel error -y \
  -f lavfi -i "testsrc=size=${width}x${height}:rate=$fps:duration=$seconds" \
  "${audio[@]}" \
  -c:v libx264 -preset veryfast -crf 20 -pix_fmt yuv420p -threads 1 -g "$fps" \
  -movflags +faststart -fflags +bitexact -map_metadata -1 "$tmp"
mv "$tmp" "$out"
