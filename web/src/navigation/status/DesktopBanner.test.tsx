import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { http, HttpResponse } from "msw";
import { describe, expect, it, vi } from "vitest";
import { settings } from "../../core/settings";
import { installFakeShell } from "../../test/fakeShell";
import { server } from "../../test/server";
import { DesktopBanner } from "./DesktopBanner";
import { BANNER_DISMISSED_KEY, PRESENCE_PROBE_URL, PROBE_TIMEOUT_MS } from "./desktopBanner";

const DAY_MS = 86_400_000;
const IPHONE = "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15";

type Probe = "answers" | "fails" | "hangs";

function probeThat(probe: Probe): { count: () => number } {
  let count = 0;
  server.use(
    http.get(PRESENCE_PROBE_URL, async () => {
      count += 1;
      if (probe === "answers") return new HttpResponse("ok");
      if (probe === "fails") return HttpResponse.error();
      return new Promise<Response>(() => undefined);
    }),
  );
  return { count: () => count };
}

const banner = () => screen.queryByRole("region", { name: "Oxel Desktop" });

describe("the desktop banner", () => {
  it.each<[string, () => void, Probe, boolean, boolean]>([
    ["inside the shell", () => installFakeShell(), "fails", false, false],
    ["on a phone", () => vi.spyOn(navigator, "userAgent", "get").mockReturnValue(IPHONE), "fails", false, false],
    ["within 30 days of a dismissal", () => localStorage.setItem(BANNER_DISMISSED_KEY, String(Date.now() - 29 * DAY_MS)), "fails", false, false],
    ["when the desktop client answers", () => undefined, "answers", true, false],
    ["when the probe fails", () => undefined, "fails", true, true],
    ["when the probe times out", () => undefined, "hangs", true, true],
    ["31 days after a dismissal", () => localStorage.setItem(BANNER_DISMISSED_KEY, String(Date.now() - 31 * DAY_MS)), "fails", true, true],
    ["with an unreadable dismissal", () => localStorage.setItem(BANNER_DISMISSED_KEY, "yesterday"), "fails", true, true],
  ])("%s", async (_case, arrange, probe, probes, shown) => {
    arrange();
    const sent = probeThat(probe);
    // The time-out runs only when the test says so, however slow the machine.
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      render(<DesktopBanner />);
      await vi.waitFor(() => expect(sent.count()).toBe(probes ? 1 : 0));
      if (probe === "answers") await vi.waitFor(() => expect(vi.getTimerCount()).toBe(0));
      await act(() => vi.advanceTimersByTimeAsync(PROBE_TIMEOUT_MS));
    } finally {
      vi.useRealTimers();
    }
    if (shown) await screen.findByRole("region", { name: "Oxel Desktop" });
    expect(banner() !== null).toBe(shown);
  });

  it("links to the download page and, once closed, stores the time", async () => {
    probeThat("fails");
    render(<DesktopBanner />);
    const shown = await screen.findByRole("region", { name: "Oxel Desktop" });
    expect(shown).toHaveTextContent("Não tem o Oxel Desktop?");
    const link = screen.getByRole("link", { name: "Baixar aqui" });
    expect(link).toHaveAttribute("href", settings.desktop_download_url);
    expect(link).toHaveAttribute("target", "_blank");
    expect(link).toHaveAttribute("rel", "noopener noreferrer");
    const before = Date.now();
    await userEvent.click(screen.getByRole("button", { name: "Fechar" }));
    expect(banner()).toBeNull();
    const stored = Number(localStorage.getItem(BANNER_DISMISSED_KEY));
    expect(stored).toBeGreaterThanOrEqual(before);
    expect(stored).toBeLessThanOrEqual(Date.now());
  });
});
