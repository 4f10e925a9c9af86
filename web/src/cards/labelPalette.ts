// The label palette: the colours new tags and new label options are drawn from.

export const LABEL_PALETTE = ["#d32f2f", "#757575", "#f9a825", "#388e3c", "#1976d2", "#303f9f", "#7b1fa2", "#c2185b"] as const;

export const DEFAULT_LABEL_COLOUR = "#757575";

/** A colour of the palette drawn at random. */
export function randomLabelColour(random = Math.random): string {
  return LABEL_PALETTE[Math.floor(random() * LABEL_PALETTE.length)] ?? DEFAULT_LABEL_COLOUR;
}
