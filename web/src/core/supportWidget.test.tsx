import { renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell } from "../test/fakeShell";
import { EnterpriseContext, type Enterprise, type EnterpriseContextValue } from "./enterprise/enterpriseContext";
import type { AuthState } from "./session/AuthProvider";
import { useSupportWidget } from "./supportWidget";

const widget = vi.hoisted(() => ({ origin: "", id: "", session: {} as unknown }));
vi.mock("./session/AuthProvider", () => ({ useAuth: () => widget.session }));
vi.mock("./settings", async (importOriginal) => {
  const real = await importOriginal<typeof import("./settings")>();
  return {
    ...real,
    settings: {
      ...real.settings,
      get support_widget_origin() {
        return widget.origin;
      },
      get support_widget_id() {
        return widget.id;
      },
    },
  };
});

const ACME: Enterprise = { id: 3, uuid: "u", name: "Acme", plan: { name: "Pro" }, role: "admin" };
const SIGNED_IN = { user: { id: 1, name: "Ana", email: "ana@example.com", profile_picture: "p.png" }, token: "t", role: { name: "owner" }, isAuthenticated: true };
const SIGNED_OUT = { user: null, token: null, role: null, isAuthenticated: false };

afterEach(() => {
  Reflect.deleteProperty(window, "SupportWidget");
  Object.assign(widget, { origin: "", id: "" });
});

function renderWidget(session: Partial<AuthState>, enterprise: Enterprise | null) {
  const state = { enterprise };
  widget.session = session;
  const wrapper = ({ children }: { children: ReactNode }) => (
    <EnterpriseContext.Provider value={{ enterprise: state.enterprise } as EnterpriseContextValue}>{children}</EnterpriseContext.Provider>
  );
  const view = renderHook(() => useSupportWidget(), { wrapper });
  return {
    ...view,
    change(session: Partial<AuthState>, enterprise: Enterprise | null) {
      widget.session = session;
      state.enterprise = enterprise;
      view.rerender();
    },
  };
}

const scripts = () => [...document.body.querySelectorAll("script")].map((script) => ({ src: script.src, async: script.async }));
const context = () => (window as unknown as { SupportWidget?: { context: unknown } }).SupportWidget?.context;

describe("useSupportWidget", () => {
  it("adds the widget's script while mounted and keeps the context in step with the session", () => {
    Object.assign(widget, { origin: "https://support.example", id: "a b&c" });
    const view = renderWidget(SIGNED_IN, ACME);
    expect(scripts()).toEqual([{ src: "https://support.example/widget/embed.js?widget-id=a%20b%26c", async: true }]);
    expect(context()).toEqual({
      name: "Ana",
      email: "ana@example.com",
      profile_picture: "p.png",
      enterprise: "Acme",
      plan: "Pro",
      role: "admin",
      autenticated: true,
      source: "oxel",
      device: "web",
    });

    const helpers = { open: vi.fn() };
    Object.assign(window, { SupportWidget: { ...helpers, context: context() } });
    view.change(SIGNED_OUT, null);
    expect(context()).toEqual({
      name: null,
      email: null,
      profile_picture: null,
      enterprise: null,
      plan: null,
      role: null,
      autenticated: false,
      source: "oxel",
      device: "web",
    });
    expect((window as unknown as { SupportWidget: typeof helpers }).SupportWidget.open).toBe(helpers.open);
    view.unmount();
    expect(scripts()).toEqual([]);
  });

  it("takes the session's role without an enterprise role, and says desktop inside the shell", () => {
    installFakeShell();
    Object.assign(widget, { origin: "http://127.0.0.1:8787", id: "w1" });
    renderWidget(SIGNED_IN, { ...ACME, role: undefined });
    expect(context()).toMatchObject({ role: "owner", device: "desktop" });
    expect(scripts()).toHaveLength(1);
  });

  it.each([
    ["no settings", "", ""],
    ["no id", "https://support.example", ""],
    ["no origin", "", "w1"],
    ["an http origin", "http://support.example", "w1"],
    ["an origin with a path", "https://support.example/x", "w1"],
  ])("adds no script and publishes nothing with %s", (_case, origin, id) => {
    Object.assign(widget, { origin, id });
    renderWidget(SIGNED_IN, ACME);
    expect(scripts()).toEqual([]);
    expect(context()).toBeUndefined();
  });
});
