#!/usr/bin/env node
// Lists the frames of an MPEG-1 Layer III file and tells whether it carries tags:
// node mp3-frames.mjs FILE.mp3 prints a JSON summary.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const BITRATES_KBPS = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320];
const SAMPLE_RATES = [44100, 48000, 32000];
const CHANNEL_MODES = ["stereo", "joint stereo", "dual channel", "mono"];

// Reads the 4-byte frame header at offset, or answers null when there is none.
export function frameHeader(bytes, offset) {
  if (offset + 4 > bytes.length) return null;
  const [b0, b1, b2, b3] = bytes.subarray(offset, offset + 4);
  const mpeg1Layer3 = b0 === 0xff && (b1 & 0xfe) === 0xfa; // sync, version 1, layer III
  const bitrate = BITRATES_KBPS[b2 >> 4];
  const sampleRate = SAMPLE_RATES[(b2 >> 2) & 0x3];
  if (!mpeg1Layer3 || !bitrate || !sampleRate) return null;
  const padding = (b2 >> 1) & 0x1;
  return {
    bitrateKbps: bitrate,
    sampleRate,
    channelMode: CHANNEL_MODES[b3 >> 6],
    crc: (b1 & 0x1) === 0,
    length: Math.floor((144 * bitrate * 1000) / sampleRate) + padding,
  };
}

// Frames from the start of the file to its end; throws when the bytes are not a clean frame sequence.
export function readFrames(bytes) {
  const frames = [];
  let offset = 0;
  while (offset < bytes.length) {
    const header = frameHeader(bytes, offset);
    if (!header) throw new Error(`no MPEG-1 Layer III frame at byte ${offset}`);
    frames.push({ offset, ...header });
    offset += header.length;
  }
  if (offset !== bytes.length) throw new Error("the last frame runs past the end of the file");
  return frames;
}

// Tags an encoder may leave: ID3v2 at the start, ID3v1 at the end, a Xing/Info/VBRI frame.
export function tagsOf(bytes) {
  const tags = [];
  if (bytes.subarray(0, 3).toString("latin1") === "ID3") tags.push("ID3v2");
  if (bytes.length >= 128 && bytes.subarray(bytes.length - 128, bytes.length - 125).toString("latin1") === "TAG") tags.push("ID3v1");
  const firstFrame = bytes.subarray(0, 1500).toString("latin1");
  for (const marker of ["Xing", "Info", "VBRI", "LAME"]) if (firstFrame.includes(marker)) tags.push(marker);
  return tags;
}

export function summary(bytes) {
  const tags = tagsOf(bytes);
  const frames = tags.includes("ID3v2") ? [] : readFrames(bytes);
  return {
    bytes: bytes.length,
    firstHeader: [...bytes.subarray(0, 4)].map((byte) => byte.toString(16).toUpperCase().padStart(2, "0")).join(" "),
    frames: frames.length,
    frameLengths: [...new Set(frames.map((frame) => frame.length))],
    bitratesKbps: [...new Set(frames.map((frame) => frame.bitrateKbps))],
    sampleRates: [...new Set(frames.map((frame) => frame.sampleRate))],
    channelModes: [...new Set(frames.map((frame) => frame.channelMode))],
    tags,
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  console.log(JSON.stringify(summary(readFileSync(process.argv[2])), null, 2));
}
