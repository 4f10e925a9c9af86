import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { MemoryRouter, useLocation } from "react-router";
import { installFakeShell } from "../test/fakeShell";
import { LinkInterceptor } from "./LinkInterceptor";
import { hasNavigator, navigateTo } from "./navigation";

function Location() {
  const location = useLocation();
  return <output data-testid="location">{location.pathname + location.search + location.hash}</output>;
}

function renderPage(links: React.ReactNode) {
  return render(
    <MemoryRouter initialEntries={["/home"]}>
      <LinkInterceptor />
      <Location />
      {links}
    </MemoryRouter>,
  );
}

// Clicks the link and tells whether the click still reached it untouched (then its default
// action is cancelled here, as jsdom cannot navigate).
function click(link: HTMLElement, init: MouseEventInit = {}): "left alone" | "intercepted" {
  let reached = false;
  const record = (event: Event) => {
    reached = !event.defaultPrevented;
    event.preventDefault();
  };
  link.addEventListener("click", record);
  fireEvent.click(link, { button: 0, ...init });
  link.removeEventListener("click", record);
  return reached ? "left alone" : "intercepted";
}

const location = () => screen.getByTestId("location").textContent;

describe("LinkInterceptor inside the shell", () => {
  it("opens external links outside the window and keeps the page", async () => {
    const shell = installFakeShell({ open_native_url: false, "plugin:shell|open": null });
    renderPage(<a href="https://zoom.us/j/123456789?pwd=abc">meeting</a>);
    expect(click(screen.getByText("meeting"))).toBe("intercepted");
    await vi.waitFor(() => expect(shell.callsOf("plugin:shell|open")).toEqual([{ path: "https://zoom.us/j/123456789?pwd=abc" }]));
    expect(shell.callsOf("open_native_url")).toEqual([{ url: "zoommtg://zoom.us/join?confno=123456789&pwd=abc" }]);
    expect(location()).toBe("/home");
  });

  it("sends mailto: and tel: links to the system opener", async () => {
    const shell = installFakeShell({ "plugin:shell|open": null });
    renderPage(
      <>
        <a href="MAILTO:someone@elsewhere.test">mail</a>
        <a href="tel:11999998888">call</a>
      </>,
    );
    expect(click(screen.getByText("mail"))).toBe("intercepted");
    expect(click(screen.getByText("call"))).toBe("intercepted");
    await vi.waitFor(() =>
      expect(shell.callsOf("plugin:shell|open")).toEqual([{ path: "MAILTO:someone@elsewhere.test" }, { path: "tel:11999998888" }]),
    );
  });

  it.each<[string, React.ReactNode, MouseEventInit?]>([
    ["with Command held", <a href="https://elsewhere.test/x">link</a>, { metaKey: true }],
    ["with Control held", <a href="https://elsewhere.test/x">link</a>, { ctrlKey: true }],
    ["with Shift held", <a href="https://elsewhere.test/x">link</a>, { shiftKey: true }],
    ["with Alt held", <a href="https://elsewhere.test/x">link</a>, { altKey: true }],
    ["of another button", <a href="https://elsewhere.test/x">link</a>, { button: 1 }],
    ["on a download link", <a href="https://elsewhere.test/x.pdf" download>link</a>],
    ["on a link marked data-no-intercept", <a href="https://elsewhere.test/x" data-no-intercept>link</a>],
    ["inside editable content", <div contentEditable="true" suppressContentEditableWarning><a href="https://elsewhere.test/x">link</a></div>],
    ["on a relative link", <a href="/c/1">link</a>],
    ["on another scheme", <a href="ftp://elsewhere.test/x">link</a>],
    ["on an address that does not parse", <a href="https://[bad">link</a>],
    ["on a link without address", <a>link</a>],
  ])("leaves a click %s alone", (_, link, init) => {
    const shell = installFakeShell({ "plugin:shell|open": null });
    renderPage(link);
    expect(click(screen.getByText("link"), init)).toBe("left alone");
    expect(shell.calls).toEqual([]);
  });

  it("leaves a click that is already handled alone", () => {
    const shell = installFakeShell({ "plugin:shell|open": null });
    renderPage(<a href="https://elsewhere.test/x">link</a>);
    const handled = (event: Event) => event.preventDefault();
    window.addEventListener("click", handled, true);
    fireEvent.click(screen.getByText("link"));
    window.removeEventListener("click", handled, true);
    expect(shell.calls).toEqual([]);
  });
});

describe("LinkInterceptor", () => {
  it.each([["in a browser", false], ["inside the shell", true]])("navigates inside the application %s", (_, inShell) => {
    const shell = inShell ? installFakeShell() : undefined;
    renderPage(
      <a href="https://app.oxel.test/c/9/e/3?x=1#y">
        <span>board</span>
      </a>,
    );
    expect(click(screen.getByText("board"))).toBe("intercepted");
    expect(location()).toBe("/c/9/e/3?x=1#y");
    expect(shell?.calls ?? []).toEqual([]);
  });

  it("leaves external and mailto: links to the browser", () => {
    renderPage(
      <>
        <a href="https://elsewhere.test/x">web</a>
        <a href="mailto:someone@elsewhere.test">mail</a>
      </>,
    );
    expect(click(screen.getByText("web"))).toBe("left alone");
    expect(click(screen.getByText("mail"))).toBe("left alone");
  });

  it("is the navigator of navigateTo while mounted", () => {
    const { unmount } = renderPage(null);
    act(() => navigateTo("/c/5"));
    expect(location()).toBe("/c/5");
    unmount();
    expect(hasNavigator()).toBe(false);
  });
});
