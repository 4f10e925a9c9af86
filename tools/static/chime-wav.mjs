#!/usr/bin/env node
// Writes a 16-bit stereo PCM WAV of a short chime: node chime-wav.mjs OUT.wav KIND [RATE] [SAMPLES]
// KIND is "notification" (two rising notes), "ring" (a repeated ringtone phrase) or "alert"
// (a three-note figure). The sound is made from decaying sine partials, so it is the same on every run;
// the right channel is the left one 7 ms later, which widens the image.
import { writeFileSync } from "node:fs";

const NOTES = {
  notification: [
    { at: 0, hz: 880, length: 0.2 },
    { at: 0.12, hz: 1318.5, length: 0.38 },
  ],
  alert: [
    { at: 0, hz: 659.3, length: 0.5 },
    { at: 0.25, hz: 830.6, length: 0.5 },
    { at: 0.5, hz: 987.8, length: 1.5 },
  ],
  ring: Array.from({ length: 12 }, (_, bar) =>
    [523.3, 659.3, 784, 659.3].map((hz, step) => ({ at: bar * 1.9 + step * 0.22, hz, length: 0.6 })),
  ).flat(),
};

const RIGHT_DELAY_SECONDS = 0.007;

function render(kind, rate, samples) {
  const notes = NOTES[kind];
  const delay = Math.round(RIGHT_DELAY_SECONDS * rate);
  if (!notes) throw new Error(`unknown kind ${kind}`);
  const left = new Float64Array(samples);
  const right = new Float64Array(samples);
  for (const note of notes) {
    const start = Math.round(note.at * rate);
    const end = Math.min(samples, start + Math.round(note.length * rate));
    for (let i = start; i < end; i += 1) {
      const t = (i - start) / rate;
      const attack = Math.min(1, t / 0.004);
      const envelope = attack * Math.exp(-t * (6 / note.length));
      const tone =
        Math.sin(2 * Math.PI * note.hz * t) + 0.35 * Math.sin(4 * Math.PI * note.hz * t) + 0.12 * Math.sin(6 * Math.PI * note.hz * t);
      const value = 0.32 * envelope * tone;
      left[i] += value;
      if (i + delay < samples) right[i + delay] += value * 0.9;
    }
  }
  return [left, right];
}

function wav([left, right], rate) {
  const bytes = Buffer.alloc(44 + left.length * 4);
  bytes.write("RIFF", 0, "ascii");
  bytes.writeUInt32LE(36 + left.length * 4, 4);
  bytes.write("WAVEfmt ", 8, "ascii");
  bytes.writeUInt32LE(16, 16);
  bytes.writeUInt16LE(1, 20); // PCM
  bytes.writeUInt16LE(2, 22); // channels
  bytes.writeUInt32LE(rate, 24);
  bytes.writeUInt32LE(rate * 4, 28);
  bytes.writeUInt16LE(4, 32);
  bytes.writeUInt16LE(16, 34);
  bytes.write("data", 36, "ascii");
  bytes.writeUInt32LE(left.length * 4, 40);
  const clamp = (value) => Math.max(-32768, Math.min(32767, Math.round(value * 32767)));
  for (let i = 0; i < left.length; i += 1) {
    bytes.writeInt16LE(clamp(left[i]), 44 + i * 4);
    bytes.writeInt16LE(clamp(right[i]), 46 + i * 4);
  }
  return bytes;
}

const [out, kind, rateText = "48000", samplesText] = process.argv.slice(2);
if (!out || !kind) {
  console.error("usage: chime-wav.mjs OUT.wav KIND [RATE] [SAMPLES]");
  process.exit(2);
}
const rate = Number(rateText);
const lastNote = Math.max(...NOTES[kind].map((note) => note.at + note.length));
const samples = samplesText ? Number(samplesText) : Math.ceil(lastNote * rate);
writeFileSync(out, wav(render(kind, rate, samples), rate));
