// Conversions between the colour forms the picker edits: hex, RGB, HSL and HSB (HSV).

export interface Rgba {
  r: number;
  g: number;
  b: number;
  a: number;
}

export interface Hsva {
  h: number;
  s: number;
  v: number;
  a: number;
}

export const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));
const hex2 = (value: number) => Math.round(clamp(value, 0, 255)).toString(16).padStart(2, "0");

export function parseHex(text: string): Rgba | undefined {
  const match = /^#?([0-9a-f]{3}|[0-9a-f]{6}|[0-9a-f]{8})$/i.exec(text.trim());
  if (!match?.[1]) return undefined;
  let digits = match[1];
  if (digits.length === 3) digits = [...digits].map((digit) => digit + digit).join("");
  const channel = (at: number) => parseInt(digits.slice(at, at + 2), 16);
  return { r: channel(0), g: channel(2), b: channel(4), a: digits.length === 8 ? channel(6) / 255 : 1 };
}

export function toHex({ r, g, b, a }: Rgba, withAlpha = false): string {
  return `#${hex2(r)}${hex2(g)}${hex2(b)}${withAlpha && a < 1 ? hex2(a * 255) : ""}`;
}

export function rgbToHsv({ r, g, b, a }: Rgba): Hsva {
  const [red, green, blue] = [r / 255, g / 255, b / 255];
  const max = Math.max(red, green, blue);
  const delta = max - Math.min(red, green, blue);
  let h = 0;
  if (delta !== 0) {
    if (max === red) h = ((green - blue) / delta) % 6;
    else if (max === green) h = (blue - red) / delta + 2;
    else h = (red - green) / delta + 4;
  }
  return { h: (h * 60 + 360) % 360, s: max === 0 ? 0 : (delta / max) * 100, v: max * 100, a };
}

export function hsvToRgb({ h, s, v, a }: Hsva): Rgba {
  const saturation = s / 100;
  const value = v / 100;
  const channel = (n: number) => {
    const k = (n + h / 60) % 6;
    return Math.round((value - value * saturation * Math.max(0, Math.min(k, 4 - k, 1))) * 255);
  };
  return { r: channel(5), g: channel(3), b: channel(1), a };
}

export function hsvToHsl({ h, s, v, a }: Hsva): { h: number; s: number; l: number; a: number } {
  const saturation = s / 100;
  const value = v / 100;
  const l = value * (1 - saturation / 2);
  const sl = l === 0 || l === 1 ? 0 : (value - l) / Math.min(l, 1 - l);
  return { h, s: sl * 100, l: l * 100, a };
}

export function hslToHsv({ h, s, l, a }: { h: number; s: number; l: number; a: number }): Hsva {
  const lightness = l / 100;
  const value = lightness + (s / 100) * Math.min(lightness, 1 - lightness);
  return { h, s: value === 0 ? 0 : 2 * (1 - lightness / value) * 100, v: value * 100, a };
}


