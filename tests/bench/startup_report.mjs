// Medians of the start-up benchmark's lines ("SUBJECT STATE key=value ..."), and the program's
// ratios to the peer and to the floor. Usage: node startup_report.mjs RESULTS_FILE

import { readFileSync } from "node:fs";

const figures = { mapped_ms: "window up (ms)", content_ms: "first content (ms)", pss_mb: "PSS (MB)" };
const samples = new Map(); // "subject state figure" -> numbers

for (const line of readFileSync(process.argv[2], "utf8").split("\n")) {
  const [subject, state, ...fields] = line.trim().split(/\s+/);
  for (const field of fields) {
    const [key, value] = field.split("=");
    const number = Number(value);
    if (!(key in figures) || !Number.isFinite(number) || number < 0) continue;
    const name = `${subject} ${state} ${key}`;
    samples.set(name, [...(samples.get(name) ?? []), number]);
  }
}

function median(name) {
  const values = [...(samples.get(name) ?? [])].sort((a, b) => a - b);
  if (values.length === 0) return NaN;
  const middle = Math.floor(values.length / 2);
  return values.length % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

const ratio = (a, b) => (Number.isFinite(a / b) ? `${(a / b).toFixed(2)}x` : "-");
const rows = [
  "| | figure | program | peer | floor | program / peer | program / floor | runs |",
  "| --- | --- | --- | --- | --- | --- | --- | --- |",
];
for (const state of ["sign-in", "signed-in"]) {
  for (const [key, label] of Object.entries(figures)) {
    const program = median(`program ${state} ${key}`);
    const peer = median(`peer ${state} ${key}`);
    const floor = median(`floor sign-in ${key}`);
    const runs = samples.get(`program ${state} ${key}`)?.length ?? 0;
    rows.push(`| ${state} | ${label} | ${program} | ${peer} | ${floor} | ${ratio(program, peer)} | ${ratio(program, floor)} | ${runs} |`);
  }
}
console.log(rows.join("\n"));
