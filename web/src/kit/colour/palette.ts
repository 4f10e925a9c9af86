// The named colour palette that environments, tags and avatars store by name, the
// letter colours of initials and the priority colours.

export interface PaletteShade {
  bg: string;
  text: string;
  accent: string;
}

export interface PaletteEntry {
  name: string;
  light: PaletteShade;
  dark: PaletteShade;
}

function entry(name: string, light: [string, string, string], dark: [string, string, string]): PaletteEntry {
  return {
    name,
    light: { bg: light[0], text: light[1], accent: light[2] },
    dark: { bg: dark[0], text: dark[1], accent: dark[2] },
  };
}

export const colourPalette: readonly PaletteEntry[] = [
  entry("roxo", ["#c4b5fd", "#3b0764", "#7c3aed"], ["#3b1d8a", "#c4b5fd", "#a78bfa"]),
  entry("violeta", ["#d8b4fe", "#4c1d95", "#9333ea"], ["#2e1065", "#c084fc", "#c084fc"]),
  entry("azul", ["#bfdbfe", "#1e3a8a", "#2563eb"], ["#1e3a8a", "#bfdbfe", "#60a5fa"]),
  entry("cau", ["#bae6fd", "#0c4a6e", "#0284c7"], ["#0c4a6e", "#bae6fd", "#38bdf8"]),
  entry("ciano", ["#a5f3fc", "#164e63", "#0891b2"], ["#164e63", "#a5f3fc", "#22d3ee"]),
  entry("verde-agua", ["#99f6e4", "#064e3b", "#0d9488"], ["#064e3b", "#99f6e4", "#2dd4bf"]),
  entry("verde", ["#bbf7d0", "#14532d", "#16a34a"], ["#14532d", "#bbf7d0", "#4ade80"]),
  entry("lima", ["#d9f99d", "#365314", "#65a30d"], ["#365314", "#d9f99d", "#a3e635"]),
  entry("amarelo", ["#fef08a", "#713f12", "#ca8a04"], ["#713f12", "#fef08a", "#facc15"]),
  entry("ambar", ["#fde68a", "#78350f", "#d97706"], ["#78350f", "#fde68a", "#fbbf24"]),
  entry("laranja", ["#fed7aa", "#7c2d12", "#ea580c"], ["#7c2d12", "#fed7aa", "#fb923c"]),
  entry("vermelho", ["#fecaca", "#7f1d1d", "#dc2626"], ["#7f1d1d", "#fecaca", "#f87171"]),
  entry("rosa", ["#fbcfe8", "#831843", "#db2777"], ["#831843", "#fbcfe8", "#f472b6"]),
  entry("fucsia", ["#f5d0fe", "#701a75", "#c026d3"], ["#701a75", "#f0abfc", "#e879f9"]),
  entry("indigo", ["#c7d2fe", "#312e81", "#4f46e5"], ["#312e81", "#c7d2fe", "#818cf8"]),
  entry("coral", ["#fda4af", "#881337", "#e11d48"], ["#881337", "#fda4af", "#fb7185"]),
  entry("slate", ["#cbd5e1", "#1e293b", "#475569"], ["#2d3748", "#cbd5e1", "#94a3b8"]),
  entry("cinza", ["#d1d5db", "#1f2937", "#4b5563"], ["#374151", "#d1d5db", "#9ca3af"]),
  entry("zinco", ["#d4d4d8", "#18181b", "#52525b"], ["#3f3f46", "#d4d4d8", "#a1a1aa"]),
  entry("grafite", ["#d6d3d1", "#1c1917", "#57534e"], ["#44403c", "#d6d3d1", "#a8a29e"]),
];

/** The brand colour of the splashes and the open page. */
export const BRAND_COLOUR = "#5a1880";

const FALLBACK_PALETTE_NAME = "cinza";
const HEX6 = /^#?([0-9a-f]{6})$/i;

const LETTER_COLOURS: Readonly<Record<string, string>> = {
  A: "#3B82F6", B: "#10B981", C: "#6366F1", D: "#8B5CF6", E: "#F59E0B", F: "#EC4899", G: "#14B8A6",
  H: "#EF4444", I: "#10B981", J: "#F59E0B", K: "#F43F5E", L: "#84CC16", M: "#06B6D4", N: "#D946EF",
  O: "#8B5CF6", P: "#0EA5E9", Q: "#F97316", R: "#60A5FA", S: "#4ADE80", T: "#818CF8", U: "#A78BFA",
  V: "#FBBF24", W: "#F472B6", X: "#2DD4BF", Y: "#FB7185", Z: "#34D399",
};

export const LETTER_FALLBACK_COLOUR = "#D1D5DB";

export function letterColour(letter: string): string {
  return LETTER_COLOURS[letter.toUpperCase()] ?? LETTER_FALLBACK_COLOUR;
}

/** Priority colours by the Portuguese name the cards store, in the order Urgent, High, Medium, Low. */
export const priorityColours = [
  { key: "Urgent", name: "Urgente", colour: "#6366f1" },
  { key: "High", name: "Alta", colour: "#ef4444" },
  { key: "Medium", name: "Média", colour: "#eab308" },
  { key: "Low", name: "Baixa", colour: "#22c55e" },
] as const;

export function priorityColour(name: string): string | undefined {
  return priorityColours.find((priority) => priority.name === name || priority.key === name)?.colour;
}

function channels(hex: string): [number, number, number] | null {
  const match = HEX6.exec(hex.trim());
  if (!match?.[1]) return null;
  const value = parseInt(match[1], 16);
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
}

function weightedDistance(a: [number, number, number], b: [number, number, number]): number {
  const [dr, dg, db] = [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

/**
 * The palette entry a stored colour stands for: a palette name as it is, the entry whose light
 * accent equals it, the nearest light accent for other six-digit hex colours, else "cinza".
 */
export function paletteEntryOf(colour: string): PaletteEntry {
  const value = colour.trim();
  const byName = colourPalette.find((item) => item.name === value);
  if (byName) return byName;
  const lower = value.toLowerCase();
  const byAccent = colourPalette.find((item) => item.light.accent === lower);
  if (byAccent) return byAccent;
  const rgb = channels(value);
  if (rgb) {
    let nearest = colourPalette[0] as PaletteEntry;
    let best = Infinity;
    for (const item of colourPalette) {
      const distance = weightedDistance(rgb, channels(item.light.accent) as [number, number, number]);
      if (distance < best) {
        best = distance;
        nearest = item;
      }
    }
    return nearest;
  }
  return colourPalette.find((item) => item.name === FALLBACK_PALETTE_NAME) as PaletteEntry;
}
