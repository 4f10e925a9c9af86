import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { BrowserRouter, Link, useLocation } from "react-router";
import { describe, expect, it } from "vitest";
import { SidebarProvider, useSidebar } from "../../kit/ui/sidebar";
import { installFakeShell, type FakeShell } from "../../test/fakeShell";
import { useNavEnabledState, useTitlebarActions } from "./titlebarButtons";

const TARGETS = ["/c/U/notes", "/c/U/chat", "/c/U/notes?jumpTo=5", "/c/U/home", "/c/U/other"];

function Harness() {
  useTitlebarActions();
  useNavEnabledState();
  const { pathname, search } = useLocation();
  return (
    <>
      {TARGETS.map((to) => (
        <Link key={to} to={to}>
          {to}
        </Link>
      ))}
      <output data-testid="location">{pathname + search}</output>
      <output data-testid="sidebar">{useSidebar().state}</output>
    </>
  );
}

function mount() {
  return render(
    <BrowserRouter>
      <SidebarProvider>
        <Harness />
      </SidebarProvider>
    </BrowserRouter>,
  );
}

const goTo = (to: string) => fireEvent.click(screen.getByRole("link", { name: to }));
const location = () => screen.getByTestId("location").textContent;

async function expectAt(shell: FakeShell, address: string, back: boolean, forward: boolean) {
  await waitFor(() => expect(location()).toBe(address));
  await waitFor(() => expect(shell.callsOf("set_nav_enabled").at(-1)).toEqual({ back, forward }));
}

describe("the title bar's buttons inside the shell", () => {
  it("step through the history, toggle the sidebar, and are enabled as the history allows", async () => {
    const shell = installFakeShell({ set_nav_enabled: null });
    window.history.replaceState(null, "", "/c/U");
    const view = mount();
    await expectAt(shell, "/c/U", false, false);
    act(() => goTo("/c/U/notes"));
    await expectAt(shell, "/c/U/notes", true, false);
    act(() => goTo("/c/U/chat"));
    await expectAt(shell, "/c/U/chat", true, false);
    act(() => shell.emit("titlebar-action", "back"));
    await expectAt(shell, "/c/U/notes", true, true);

    // Steps that change only the query move the history position too.
    act(() => goTo("/c/U/notes?jumpTo=5"));
    await expectAt(shell, "/c/U/notes?jumpTo=5", true, false);
    act(() => shell.emit("titlebar-action", "back"));
    await expectAt(shell, "/c/U/notes", true, true);
    act(() => shell.emit("titlebar-action", "forward"));
    await expectAt(shell, "/c/U/notes?jumpTo=5", true, false);

    const sidebar = screen.getByTestId("sidebar");
    act(() => shell.emit("titlebar-action", "toggle-sidebar"));
    expect(sidebar).toHaveTextContent("collapsed");
    act(() => shell.emit("titlebar-action", "toggle-sidebar"));
    expect(sidebar).toHaveTextContent("expanded");
    const calls = shell.calls.length;
    act(() => shell.emit("titlebar-action", "reload"));
    expect(location()).toBe("/c/U/notes?jumpTo=5");
    expect(shell.calls).toHaveLength(calls);

    expect(shell.listenerCount("titlebar-action")).toBe(1);
    view.unmount();
    expect(shell.listenerCount("titlebar-action")).toBe(0);
  });

  it("do not count the history entries of pages loaded before the router started", async () => {
    const shell = installFakeShell({ set_nav_enabled: null });
    for (const earlier of ["/login", "/c/U/earlier"]) window.history.pushState(null, "", earlier);
    window.history.replaceState(null, "", "/c/U");
    mount();
    await expectAt(shell, "/c/U", false, false);
    act(() => goTo("/c/U/notes"));
    await expectAt(shell, "/c/U/notes", true, false);
    act(() => shell.emit("titlebar-action", "back"));
    await expectAt(shell, "/c/U", false, true);
    act(() => shell.emit("titlebar-action", "forward"));
    await expectAt(shell, "/c/U/notes", true, false);
  });

  it("ignore a refused back and forward state", async () => {
    const shell = installFakeShell({
      set_nav_enabled: () => {
        throw "refused";
      },
    });
    mount();
    await waitFor(() => expect(shell.callsOf("set_nav_enabled")).toHaveLength(1));
    act(() => goTo("/c/U/home"));
    await waitFor(() => expect(shell.callsOf("set_nav_enabled")).toHaveLength(2));
  });
});

it("does nothing in a browser", () => {
  window.history.replaceState(null, "", "/c/U");
  mount();
  act(() => goTo("/c/U/other"));
  // A bridge that appears later finds no listener of the page.
  const shell = installFakeShell({ set_nav_enabled: null });
  act(() => shell.emit("titlebar-action", "back"));
  expect(location()).toBe("/c/U/other");
  expect(shell.listenerCount("titlebar-action")).toBe(0);
  expect(shell.calls).toEqual([]);
});
