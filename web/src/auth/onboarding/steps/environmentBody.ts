// The first environment as the onboarding service takes it: palette colours as their
// light accents, stages in order with their emoji or else their colour.

import { colourPalette } from "../../../kit/colour/palette";
import type { EnvironmentBody } from "../onboardingApi";
import type { OnboardingAnswers } from "../onboardingAnswers";

/** The palette colour's light accent; a value not in the palette as it is. */
export function accentOf(colour: string): string {
  return colourPalette.find((entry) => entry.name === colour)?.light.accent ?? colour;
}

export function environmentBody({ name, emoji, color, pipelines }: OnboardingAnswers["firstEnvironment"]): EnvironmentBody {
  return {
    name: name.trim(),
    color: accentOf(color),
    ...(emoji ? { photo: emoji } : {}),
    pipelines: pipelines.map((stage, sort) => (stage.emoji ? { name: stage.name, sort, photo: stage.emoji } : { name: stage.name, sort, color: accentOf(stage.color) })),
  };
}
