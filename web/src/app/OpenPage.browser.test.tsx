// The open page in Chromium: the hand-over to the desktop application through its link
// scheme, and what the page offers when the application answers or not.

import "../styles/main.css";
import { act, cleanup, render, screen } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { shellInterfaceGlobal } from "../core/shell/bridge";
import { CHOICE_AFTER_MS, OpenPage } from "./OpenPage";

let attempts: string[];

// Records the hand-overs instead of letting the browser look for the scheme's handler.
function recordAttempt(event: MouseEvent) {
  const link = (event.target as Element).closest("a");
  if (!link?.href.startsWith("oxel:")) return;
  event.preventDefault();
  attempts.push(link.href);
}

beforeEach(() => {
  attempts = [];
  document.addEventListener("click", recordAttempt, true);
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
});

afterEach(() => {
  cleanup();
  document.removeEventListener("click", recordAttempt, true);
  vi.useRealTimers();
  Reflect.deleteProperty(window, shellInterfaceGlobal);
});

function Location() {
  const { pathname, search } = useLocation();
  return <output data-testid="location">{pathname + search}</output>;
}

function openAt(address: string) {
  render(
    <MemoryRouter initialEntries={[address]}>
      <Routes>
        <Route path="/open" element={<OpenPage />} />
        <Route path="*" element={<Location />} />
      </Routes>
    </MemoryRouter>,
  );
}

const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const loseFocus = () => act(() => void window.dispatchEvent(new Event("blur")));

describe("the open page in a browser", () => {
  it("hands the route over, then offers both ways and tells when the application took it", () => {
    openAt("/open?to=%2Fc%2F4f0c2a8e%2Fchat%2F12%2Fmessages");
    expect(attempts).toEqual(["oxel://app/c/4f0c2a8e/chat/12/messages"]);
    expect(screen.getByText("Abrindo no Oxel Desktop...")).toBeVisible();

    loseFocus(); // the page's own doing, right after the attempt
    expect(screen.getByText("Abrindo no Oxel Desktop...")).toBeVisible();

    advance(CHOICE_AFTER_MS);
    expect(screen.getByRole("link", { name: "Continuar no navegador →" })).toHaveAttribute("href", "/c/4f0c2a8e/chat/12/messages");
    act(() => screen.getByRole("button", { name: "Abrir no Oxel Desktop" }).click());
    expect(attempts).toHaveLength(2);

    advance(301);
    loseFocus();
    expect(screen.getByText("O Oxel Desktop já está aberto!")).toBeVisible();
    expect(screen.getByText("Pode fechar esta aba com segurança.")).toBeVisible();
    act(() => screen.getByRole("link", { name: "Continuar no navegador →" }).click());
    expect(screen.getByTestId("location")).toHaveTextContent("/c/4f0c2a8e/chat/12/messages");
  });

  it("tells that the application took the route when the page is hidden", () => {
    openAt("/open?to=%2Fc%2F4f0c2a8e");
    vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    act(() => void document.dispatchEvent(new Event("visibilitychange")));
    expect(screen.getByText("O Oxel Desktop já está aberto!")).toBeVisible();
    advance(CHOICE_AFTER_MS);
    expect(screen.queryByRole("button", { name: "Abrir no Oxel Desktop" })).toBeNull();
  });

  it.each([
    ["a target on another host", "//elsewhere.example/phish"],
    ["no target", ""],
  ])("opens the start page for %s", (_case, target) => {
    openAt(`/open?to=${encodeURIComponent(target)}`);
    expect(attempts).toEqual(["oxel://app/"]);
    advance(CHOICE_AFTER_MS);
    expect(screen.getByRole("link", { name: "Continuar no navegador →" })).toHaveAttribute("href", "/");
  });

  it("goes straight to the route inside the desktop shell", () => {
    (window as unknown as Record<string, unknown>)[shellInterfaceGlobal] = {};
    openAt("/open?to=%2Fc%2F4f0c2a8e%2Fk");
    expect(screen.getByTestId("location")).toHaveTextContent("/c/4f0c2a8e/k");
    expect(attempts).toEqual([]);
  });
});
