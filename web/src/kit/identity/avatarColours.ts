// The colours an avatar draws its initial in, for both themes.

import { hexToRgba } from "../colour/hexToRgba";
import { LETTER_FALLBACK_COLOUR, letterColour, paletteEntryOf } from "../colour/palette";
import { initialOf } from "./initialOf";

export type AvatarVariant = "solid" | "soft";

export interface AvatarColours {
  light: { bg: string; text: string };
  dark: { bg: string; text: string };
}

const NEUTRAL_INITIAL_COLOUR = "#4b5563";

function softBackground(colour: string): string {
  const rgba = hexToRgba(colour, 0.2);
  return rgba === colour ? `color-mix(in srgb, ${colour} 20%, transparent)` : rgba;
}

interface AvatarColourInput {
  /** A colour chosen by the caller; it wins over the identity's. */
  colour?: string;
  variant?: AvatarVariant;
  identityColour?: string;
  letter?: string;
  name?: string;
}

export function avatarColours({ colour, variant = "solid", identityColour, letter, name }: AvatarColourInput): AvatarColours {
  if (colour) {
    const shade = variant === "soft" ? { bg: softBackground(colour), text: colour } : { bg: colour, text: "#ffffff" };
    return { light: shade, dark: shade };
  }
  let stored = identityColour?.trim();
  if (!stored) {
    const fromLetter = letterColour(initialOf(letter, name));
    stored = fromLetter === LETTER_FALLBACK_COLOUR ? NEUTRAL_INITIAL_COLOUR : fromLetter;
  }
  const entry = paletteEntryOf(stored);
  return {
    light: { bg: entry.light.bg, text: entry.light.text },
    dark: { bg: entry.dark.bg, text: entry.dark.text },
  };
}
