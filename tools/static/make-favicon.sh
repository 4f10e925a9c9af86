#!/usr/bin/env bash
# Draws the app icon (a purple rounded square with a white round face and two dark eyes) as a
# 512x512 RGBA PNG at web/images/favicon.png, with ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../.."
convert -size 512x512 xc:none \
  -fill '#5a1880' -draw 'roundrectangle 16,16 495,495 112,112' \
  -fill white -draw 'circle 256,264 256,114' \
  -fill '#1f1235' -draw 'ellipse 202,236 22,34 0,360' -draw 'ellipse 310,236 22,34 0,360' \
  -define png:exclude-chunks=date,time -strip PNG32:web/images/favicon.png
