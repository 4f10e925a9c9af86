// The title-bar colour as Chromium resolves the style sheet, and what reaches the shell.

import "../styles/main.css";
import { renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { installFakeShell } from "../test/fakeShell";
import { parseRgbColor, readTitlebarColor, useSyncTitlebarColor } from "./titlebarColor";

const LIGHT = { r: 90, g: 24, b: 128, dark: false };
const DARK = { r: 28, g: 29, b: 31, dark: true };

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));

function setRootClasses(...classes: string[]) {
  document.documentElement.className = classes.join(" ");
}

afterEach(() => {
  setRootClasses();
  document.documentElement.style.removeProperty("--titlebar-color");
});

describe("parseRgbColor", () => {
  it.each([
    ["rgb(90, 24, 128)", [90, 24, 128, 255]],
    ["rgba(10, 20, 30, 0.5)", [10, 20, 30, 128]],
    ["RGB(1 2 3 / 0.25)", [1, 2, 3, 64]],
    ["rgb(10.4, 20.6, 30)", [10, 21, 30, 255]],
    ["rgb(none 2 3)", null],
    ["rgb(1, 2)", null],
    ["color(srgb 1 0 0)", null],
    ["", null],
  ])("%j gives %j", (text, expected) => {
    expect(parseRgbColor(text)).toEqual(expected);
  });
});

describe("readTitlebarColor", () => {
  it("reads the style sheet's colour of each theme, alpha as a byte", () => {
    expect(readTitlebarColor()).toEqual([90, 24, 128, 255]);
    setRootClasses("dark");
    expect(readTitlebarColor()).toEqual([28, 29, 31, 255]);
    setRootClasses("dark", "force-light");
    expect(readTitlebarColor()).toEqual([90, 24, 128, 255]);
    expect(document.body.children).toHaveLength(0);
  });

  it("gives nothing for a colour that is not rgb", () => {
    document.documentElement.style.setProperty("--titlebar-color", "color(display-p3 1 0 0)");
    expect(readTitlebarColor()).toBeNull();
  });
});

describe("useSyncTitlebarColor", () => {
  it("sends the colour at mount and after each theme change, once per frame", async () => {
    const shell = installFakeShell({ set_titlebar_color: null });
    const { unmount } = renderHook(() => useSyncTitlebarColor());
    await nextFrame();
    expect(shell.callsOf("set_titlebar_color")).toEqual([LIGHT]);

    setRootClasses("dark");
    await nextFrame();
    expect(shell.callsOf("set_titlebar_color")).toEqual([LIGHT, DARK]);

    // The sign-in page in the dark theme is drawn light.
    setRootClasses("dark", "force-light");
    setRootClasses("light");
    setRootClasses("dark", "force-light");
    await nextFrame();
    expect(shell.callsOf("set_titlebar_color")).toEqual([LIGHT, DARK, LIGHT]);

    unmount();
    setRootClasses("dark");
    await nextFrame();
    expect(shell.callsOf("set_titlebar_color")).toHaveLength(3);
  });

  it("ignores a shell that refuses", async () => {
    const shell = installFakeShell({});
    renderHook(() => useSyncTitlebarColor());
    await nextFrame();
    expect(shell.callsOf("set_titlebar_color")).toEqual([LIGHT]);
  });
});
