import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { Sidebar, SidebarProvider, useSidebar } from "./sidebar";
import { setTaskDescriptionEditorOpen } from "./sidebarState";

function State() {
  const { state } = useSidebar();
  return <output>{state}</output>;
}

function renderSidebar(defaultOpen = true) {
  render(
    <SidebarProvider defaultOpen={defaultOpen}>
      <Sidebar>menu</Sidebar>
      <State />
      <input aria-label="campo" />
      <div role="textbox" aria-label="editor" contentEditable suppressContentEditableWarning tabIndex={0} />
    </SidebarProvider>,
  );
  return () => screen.getByRole("status").textContent;
}

function clearCookie() {
  document.cookie = "sidebar_state=; path=/; max-age=0";
}

afterEach(() => {
  clearCookie();
  setTaskDescriptionEditorOpen(false);
});

describe("sidebar state", () => {
  it("toggles with Ctrl+B and Cmd+B and writes storage and the cookie", async () => {
    const state = renderSidebar();
    await userEvent.keyboard("{Control>}b{/Control}");
    expect(state()).toBe("collapsed");
    expect(window.localStorage.getItem("sidebar_state")).toBe("false");
    expect(document.cookie).toContain("sidebar_state=false");

    await userEvent.keyboard("{Meta>}b{/Meta}");
    expect(state()).toBe("expanded");
    expect(window.localStorage.getItem("sidebar_state")).toBe("true");
  });

  it("lets the letter through while typing in a field or an editor", async () => {
    const state = renderSidebar();
    const field = screen.getByRole("textbox", { name: "campo" });
    await userEvent.click(field);
    await userEvent.keyboard("{Meta>}b{/Meta}");
    expect(state()).toBe("expanded");

    fireEvent.keyDown(screen.getByRole("textbox", { name: "editor" }), { key: "b", ctrlKey: true });
    expect(state()).toBe("expanded");
  });

  it("ignores the shortcut while the task description editor is open", () => {
    const state = renderSidebar();
    setTaskDescriptionEditorOpen(true);
    fireEvent.keyDown(window, { key: "b", ctrlKey: true });
    expect(state()).toBe("expanded");
  });

  it.each([
    ["local storage", () => window.localStorage.setItem("sidebar_state", "false"), true, "collapsed"],
    ["the cookie when storage has nothing", () => (document.cookie = "sidebar_state=false; path=/"), true, "collapsed"],
    ["storage over the cookie", () => {
      window.localStorage.setItem("sidebar_state", "true");
      document.cookie = "sidebar_state=false; path=/";
    }, false, "expanded"],
    ["the caller's default otherwise", () => undefined, false, "collapsed"],
  ])("starts from %s", (_, arrange, defaultOpen, expected) => {
    arrange();
    expect(renderSidebar(defaultOpen)()).toBe(expected);
  });
});
