#!/usr/bin/env bash
# Makes the sound files under web/public/: the notification clip (/SFX/...mp3) with lame, and the
# two MPEG-4 audio files in 3GPP containers (/SFX/Motorola.m4a, /locales/Notification.m4a) with ffmpeg.
# The clip must stay 21 frames of 768 bytes (MPEG-1 Layer III, 256 kbit/s, 48 kHz, joint stereo),
# 16,128 bytes, with no tags; the native side builds in the same file.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
public=web/public
mkdir -p "$public/SFX" "$public/locales"

node tools/static/chime-wav.mjs "$work/notification.wav" notification 48000 22500
lame --quiet -t --cbr -b 256 -m j "$work/notification.wav" "$public/SFX/quillon-new-notification-3-398649.mp3"
node tools/static/mp3-frames.mjs "$public/SFX/quillon-new-notification-3-398649.mp3"

node tools/static/chime-wav.mjs "$work/ring.wav" ring 44100
node tools/static/chime-wav.mjs "$work/alert.wav" alert 44100
for pair in "ring:$public/SFX/Motorola.m4a" "alert:$public/locales/Notification.m4a"; do
  ffmpeg -loglevel error -y -i "$work/${pair%%:*}.wav" -c:a aac -b:a 128k -map_metadata -1 \
    -fflags +bitexact -flags:a +bitexact -f 3gp "${pair#*:}"
done
