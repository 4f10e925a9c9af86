import { fireEvent, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { renderKit } from "../testing/renderKit";
import { EmojiPicker } from "./EmojiPicker";
import { MAX_RECENT_EMOJIS, readRecentEmojis, RECENT_EMOJIS_KEY, rememberEmoji } from "./recentEmojis";
import { emojiCategories } from "./emojiData";

const KNOWN = emojiCategories[0]?.emojis.slice(0, 30) ?? [];

describe("recently used emojis", () => {
  it("keeps the most recent first, once each, at most 24, in local storage", () => {
    for (const id of KNOWN) rememberEmoji(id);
    rememberEmoji(KNOWN[5] as string);
    const stored = JSON.parse(window.localStorage.getItem(RECENT_EMOJIS_KEY) ?? "[]") as string[];
    expect(stored).toHaveLength(MAX_RECENT_EMOJIS);
    expect(stored[0]).toBe(KNOWN[5]);
    expect(stored[1]).toBe(KNOWN[29]);
    expect(new Set(stored).size).toBe(stored.length);
    expect(readRecentEmojis()).toEqual(stored);
  });

  it.each([
    ["unknown ids", JSON.stringify(["no-such-emoji", "grinning"]), ["grinning"]],
    ["a value that is not a list", JSON.stringify({ grinning: 1 }), []],
    ["broken JSON", "[grinning", []],
  ])("drops %s", (_, stored, expected) => {
    window.localStorage.setItem(RECENT_EMOJIS_KEY, stored);
    expect(readRecentEmojis()).toEqual(expected);
  });
});

describe("EmojiPicker", () => {
  it("finds emojis by keyword, and a chosen one leads the recent section from then on", async () => {
    const onSelect = vi.fn();
    const { unmount } = renderKit(<EmojiPicker onSelect={onSelect} />);
    expect(screen.queryByRole("region", { name: "Recentes" })).not.toBeInTheDocument();

    fireEvent.change(screen.getByRole("searchbox", { name: "Buscar" }), { target: { value: "grin" } });
    await userEvent.click(screen.getByRole("button", { name: "Grinning Face" }));
    expect(onSelect).toHaveBeenCalledWith({ id: "grinning", native: "😀", name: "Grinning Face" });
    unmount();

    renderKit(<EmojiPicker onSelect={onSelect} />);
    const recent = screen.getByRole("region", { name: "Recentes" });
    expect(recent.querySelector("button")).toHaveAccessibleName("Grinning Face");
  }, 15_000);

  it("says so when nothing matches, and leaves out excluded emojis", async () => {
    renderKit(<EmojiPicker onSelect={() => undefined} exclude={["grinning"]} />);
    const search = screen.getByRole("searchbox", { name: "Buscar" });
    fireEvent.change(search, { target: { value: "grinning" } });
    expect(screen.getByRole("button", { name: "Grinning Face with Big Eyes" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Grinning Face" })).not.toBeInTheDocument();
    fireEvent.change(search, { target: { value: "grinningzzq" } });
    expect(screen.getByText("Nenhum emoji encontrado")).toBeInTheDocument();
    fireEvent.change(search, { target: { value: "" } });
    expect(screen.getAllByRole("tab").map((tab) => tab.getAttribute("aria-label"))).toEqual([
      "Sorrisos", "Natureza", "Comida", "Atividade", "Lugares", "Objetos", "Símbolos", "Bandeiras",
    ]);
  }, 15_000);
});
