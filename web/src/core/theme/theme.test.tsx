import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MemoryRouter, useNavigate } from "react-router";
import { onlyRequest, recordRequests } from "../../test/requests";
import { queryClient } from "../query/queryClient";
import { queryKeys } from "../query/queryKeys";
import { settings } from "../settings";
import { fetchUserTheme, readThemeAnswer, saveUserTheme } from "./themeQuery";
import { ThemeProvider } from "./ThemeProvider";
import { isForcedLightPath, ThemeRouteRule } from "./ThemeRouteRule";
import { applyTheme } from "./themeSetter";

const root = document.documentElement;

function stubSystemTheme(dark: boolean) {
  vi.stubGlobal(
    "matchMedia",
    vi.fn((query: string) => ({
      matches: dark,
      media: query,
      addListener: vi.fn(),
      removeListener: vi.fn(),
      addEventListener: vi.fn(),
      removeEventListener: vi.fn(),
    })),
  );
}

function GoTo({ path }: { path: string }) {
  const navigate = useNavigate();
  return <button onClick={() => navigate(path)}>go</button>;
}

function renderFrame(path = "/") {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <ThemeProvider>
        <ThemeRouteRule />
        <GoTo path="/c/4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01" />
      </ThemeProvider>
    </MemoryRouter>,
  );
}

beforeEach(() => stubSystemTheme(false));

afterEach(() => {
  vi.unstubAllGlobals();
  root.className = "";
  queryClient.clear();
});

describe("the theme provider", () => {
  // First in the file: React warns about a given fault once per page only.
  it("renders without a warning from React", () => {
    const errors = vi.spyOn(console, "error");
    renderFrame();
    expect(errors).not.toHaveBeenCalled();
  });

  it.each([
    ["dark", "dark"],
    ["light", "light"],
    ["system", "dark"],
  ])("draws the stored theme %s with the class %s", (stored, drawn) => {
    stubSystemTheme(true);
    window.localStorage.setItem("theme", stored);
    renderFrame();
    expect(root.classList.contains(drawn)).toBe(true);
    expect(root.style.colorScheme).toBe("");
  });

  it("draws an unknown stored theme light", () => {
    window.localStorage.setItem("theme", "blue");
    renderFrame();
    expect(root.classList.contains("dark")).toBe(false);
  });
});

describe("forced light theme", () => {
  it("keeps the dark class on /login and adds force-light, and drops force-light on leaving", async () => {
    window.localStorage.setItem("theme", "dark");
    renderFrame("/login");
    expect([...root.classList].sort()).toEqual(["dark", "force-light"]);

    await userEvent.click(screen.getByRole("button", { name: "go" }));
    expect([...root.classList]).toEqual(["dark"]);
  });

  it.each([
    ["/login", true],
    ["/login/4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01", true],
    ["/sign-up", true],
    ["/forgot-password", true],
    ["/reset-password", true],
    ["/email-verified", true],
    ["/verify-email", true],
    ["/onboarding/plan", true],
    ["/invite/abc", true],
    ["/invite-ref/abc", true],
    ["/form/success", true],
    ["/admin/login", true],
    ["/recover-enterprise/abc", true],
    ["/invite", false],
    ["/admin", false],
    ["/form/abc", false],
    ["/c/abc/login", false],
    ["/", false],
  ])("%s is drawn light: %s", (path, forced) => {
    expect(isForcedLightPath(path)).toBe(forced);
  });
});

describe("the user's theme on the server", () => {
  it.each([
    ["dark", "dark"],
    [" system ", "system"],
    ["blue", "light"],
    [{ desktop_theme: "dark" }, "dark"],
    [{ desktop_theme: null, theme: "dark" }, "dark"],
    [{ message: "system" }, "system"],
    [{ preferences: { desktop_theme: "dark" } }, "dark"],
    [{ data: "dark" }, "light"],
    [null, "light"],
  ])("reads %j as %s", (answer, theme) => {
    expect(readThemeAnswer(answer)).toBe(theme);
  });

  it("applies an unknown theme from the server as light", async () => {
    window.localStorage.setItem("theme", "dark");
    renderFrame();
    expect(root.classList.contains("dark")).toBe(true);
    recordRequests(settings.api_base_url, () => HttpResponse.json({ desktop_theme: "blue" }));

    await act(() => fetchUserTheme());

    expect([...root.classList]).toEqual(["light"]);
    expect(window.localStorage.getItem("theme")).toBe("light");
  });

  it("stores a theme applied before the provider mounts, and the provider draws it", () => {
    applyTheme("dark");
    expect(window.localStorage.getItem("theme")).toBe("dark");
    renderFrame();
    expect(root.classList.contains("dark")).toBe(true);
  });

  it("saving sets the cached theme and ignores a failed request", async () => {
    const seen = recordRequests(settings.api_base_url, () => HttpResponse.json({}, { status: 500 }));
    await expect(saveUserTheme("dark")).resolves.toBeUndefined();
    expect(queryClient.getQueryData(queryKeys.theme())).toBe("dark");
    expect(onlyRequest(seen)).toMatchObject({ method: "POST", url: expect.objectContaining({ pathname: "/api/user-theme" }) });
  });
});
