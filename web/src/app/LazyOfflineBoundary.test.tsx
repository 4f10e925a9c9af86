import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Component, type ComponentType, type ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setReportSink, type ErrorReport } from "../core/errorReportingScope";
import { lazyPage } from "./lazyPage";
import { LazyOfflineBoundary } from "./LazyOfflineBoundary";
import { reloadPage } from "./reloadPage";

vi.mock("./reloadPage", () => ({ reloadPage: vi.fn() }));

// What Chromium says of a lazily loaded module answered with the page's HTML.
const vanishedModule = () => new TypeError("Failed to fetch dynamically imported module: http://127.0.0.1/assets/pages-1a2b.js");

let onLine: boolean;
let reports: ErrorReport[];

beforeEach(() => {
  onLine = false;
  vi.spyOn(navigator, "onLine", "get").mockImplementation(() => onLine);
  reports = [];
  setReportSink((report) => reports.push(report));
  vi.mocked(reloadPage).mockClear();
  // React logs every caught render error.
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

afterEach(() => setReportSink(null));

function goOnline() {
  onLine = true;
  act(() => {
    window.dispatchEvent(new Event("online"));
  });
}

const failingPage = (error: () => unknown) => lazyPage((): Promise<{ default: ComponentType }> => Promise.reject(error()), "default");

class Outer extends Component<{ children: ReactNode }, { caught: string | null }> {
  state = { caught: null };
  static getDerivedStateFromError(error: Error) {
    return { caught: error.message };
  }
  render() {
    return this.state.caught ? <p>outer: {this.state.caught}</p> : this.props.children;
  }
}

function atRoute(path: string, Page: () => ReactNode) {
  return (
    <Outer>
      <LazyOfflineBoundary resetKey={path}>
        <Page />
      </LazyOfflineBoundary>
    </Outer>
  );
}

describe("LazyOfflineBoundary", () => {
  it("shows the offline notice for a module that cannot load offline, and reloads once when back online", async () => {
    const Page = failingPage(vanishedModule);
    render(atRoute("/c/1/notes", () => <Page />));

    const panel = await screen.findByRole("alert");
    expect(panel).toHaveAttribute("aria-live", "assertive");
    expect(panel).toHaveTextContent("Indisponível offline");
    expect(panel).toHaveTextContent("Essa área ainda não tinha sido aberta nesta sessão, e não deu para carregar sem conexão.");
    expect(reloadPage).not.toHaveBeenCalled();
    expect(reports).toHaveLength(1);
    expect(reports[0]?.tags).toEqual({ boundary: "lazy-offline" });
    expect(reports[0]?.extra.componentStack).toEqual(expect.any(String));

    goOnline();
    await waitFor(() => expect(reloadPage).toHaveBeenCalledTimes(1));
    goOnline();
    expect(reloadPage).toHaveBeenCalledTimes(1);
  });

  it("reloads at once when the module fails while online, and again on the button", async () => {
    onLine = true;
    const Page = failingPage(vanishedModule);
    render(atRoute("/c/1/notes", () => <Page />));
    await screen.findByRole("alert");
    await waitFor(() => expect(reloadPage).toHaveBeenCalledTimes(1));

    await userEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(reloadPage).toHaveBeenCalledTimes(2);
  });

  it("passes other render errors on to the next boundary", async () => {
    const Page = failingPage(() => new TypeError("Cannot read properties of undefined (reading 'id')"));
    render(atRoute("/c/1/notes", () => <Page />));
    expect(await screen.findByText("outer: Cannot read properties of undefined (reading 'id')")).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
    expect(reports).toEqual([]);
  });

  it("leaves the failed state for the next route", async () => {
    const Page = failingPage(vanishedModule);
    const view = render(atRoute("/c/1/notes", () => <Page />));
    await screen.findByRole("alert");

    view.rerender(atRoute("/c/1/help", () => <p>help page</p>));
    expect(screen.getByText("help page")).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
