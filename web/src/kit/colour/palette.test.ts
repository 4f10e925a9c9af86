import { describe, expect, it } from "vitest";
import { avatarColours } from "../identity/avatarColours";
import { hexToRgba } from "./hexToRgba";
import { letterColour, paletteEntryOf, priorityColour } from "./palette";

describe("letterColour", () => {
  it.each([
    ["A", "#3B82F6"],
    ["a", "#3B82F6"],
    ["I", "#10B981"],
    ["Z", "#34D399"],
    ["?", "#D1D5DB"],
    ["É", "#D1D5DB"],
    ["", "#D1D5DB"],
  ])("%j is %s", (letter, colour) => expect(letterColour(letter)).toBe(colour));
});

describe("paletteEntryOf", () => {
  it.each([
    ["roxo", "roxo"],
    ["#7c3aed", "roxo"],
    ["#7C3AED", "roxo"],
    ["#7c3aee", "roxo"],
    ["#2563ea", "azul"],
    ["#000000", "grafite"],
    ["verde-agua", "verde-agua"],
    ["blue", "cinza"],
    ["#abc", "cinza"],
    ["", "cinza"],
  ])("%j maps to %s", (colour, name) => expect(paletteEntryOf(colour).name).toBe(name));
});

describe("avatarColours", () => {
  it("gives the caller's colour solid with white text, or soft at 0.2 opacity", () => {
    expect(avatarColours({ colour: "#ff0000" }).light).toEqual({ bg: "#ff0000", text: "#ffffff" });
    expect(avatarColours({ colour: "#ff0000", variant: "soft" }).dark).toEqual({ bg: "rgba(255, 0, 0, 0.2)", text: "#ff0000" });
  });

  it.each([
    ["the identity's palette name", { identityColour: "verde", name: "Ana" }, "verde"],
    ["the identity's hex colour, mapped", { identityColour: "#db2777", name: "Ana" }, "rosa"],
    ["the initial's letter colour", { name: "Ana" }, "azul"],
    ["grey for a name without a letter colour", { name: "Élio" }, "cinza"],
    ["grey for no name at all", {}, "cinza"],
  ])("uses %s", (_, input, name) => {
    const entry = paletteEntryOf(name);
    expect(avatarColours(input)).toEqual({
      light: { bg: entry.light.bg, text: entry.light.text },
      dark: { bg: entry.dark.bg, text: entry.dark.text },
    });
  });
});

it.each([
  ["Urgente", "#6366f1"],
  ["High", "#ef4444"],
  ["Média", "#eab308"],
  ["Baixa", "#22c55e"],
  ["Outra", undefined],
])("priority %s is %s", (name, colour) => expect(priorityColour(name)).toBe(colour));

it.each([
  ["#5a1880", 0.4, "rgba(90, 24, 128, 0.4)"],
  ["FFFFFF", 1, "rgba(255, 255, 255, 1)"],
  ["red", 0.5, "red"],
])("hexToRgba(%s, %s) is %s", (hex, opacity, rgba) => expect(hexToRgba(hex, opacity)).toBe(rgba));
