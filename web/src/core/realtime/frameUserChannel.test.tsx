import { act, render, screen } from "@testing-library/react";
import i18next from "i18next";
import { HttpResponse } from "msw";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { recordRequests } from "../../test/requests";
import { signIn } from "../../test/session";
import { holdDoNotDisturb } from "../presence/doNotDisturbOverride";
import { queryClient } from "../query/queryClient";
import { queryKeys } from "../query/queryKeys";
import { AuthProvider, useAuth } from "../session/AuthProvider";
import type { User } from "../session/user";
import { settings } from "../settings";
import type { ChannelHandlers } from "./channelHooks";
import { useFrameUserChannelHandlers, type ChatReadStateUpdate } from "./frameUserChannel";

const ANA: User = { id: 1, name: "Ana Souza", first_name: "Ana", last_name: "Souza", status: "online", away_type: null, dnd: false };

/** The user's name fields and presence, as one line. */
function presenceLine(user: User | null): string {
  if (!user) return "signed out";
  const parts = [`${String(user.first_name)} ${String(user.last_name)}`, user.status ?? "no status", user.away_type ?? "not away"];
  return [...parts, ...(user.dnd ? ["do not disturb"] : [])].join(", ");
}

function renderFrame(updateChat?: ChatReadStateUpdate) {
  const frame: { handlers: ChannelHandlers } = { handlers: {} };
  function Probe() {
    frame.handlers = useFrameUserChannelHandlers(updateChat);
    const { user } = useAuth();
    return (
      <>
        <p>{user?.name}</p>
        <p data-testid="presence">{presenceLine(user)}</p>
      </>
    );
  }
  render(
    <AuthProvider>
      <Probe />
    </AuthProvider>,
  );
  return {
    frame,
    deliver: (event: string, data: unknown) => act(() => frame.handlers[event]?.(data)),
  };
}

const presence = () => screen.getByTestId("presence").textContent;

function storedUser(): unknown {
  return JSON.parse(window.localStorage.getItem("user") ?? "null");
}

beforeAll(() => i18next.init({ supportedLngs: ["pt-BR", "en"], fallbackLng: "pt-BR", lng: "pt-BR", resources: {} }));

beforeEach(() => {
  signIn({ user: ANA });
  recordRequests(settings.api_base_url, () => HttpResponse.json({ ...ANA, presence: { status: "online", dnd: false } }));
});

afterEach(() => queryClient.clear());

describe("the user channel of the application frame", () => {
  it("replaces the user's name fields that an update carries, keeping the others and a change just before", async () => {
    const { frame } = renderFrame();
    await screen.findByText("Ana Souza");
    const handlers = frame.handlers;
    await act(() => {
      handlers["user.profile.updated"]?.({ name: "Ana Lima", last_name: "Lima", first_name: null });
      handlers["presence.updated"]?.({ status: "busy" });
    });
    await screen.findByText("Ana Lima");
    expect(presence()).toBe("Ana Lima, busy, not away");
    expect(storedUser()).toMatchObject({ name: "Ana Lima", last_name: "Lima" });
  });

  it("takes presence from the event, holding a do-not-disturb switch for five seconds", async () => {
    const now = vi.spyOn(Date, "now").mockReturnValue(1_000_000);
    const { deliver } = renderFrame();
    await screen.findByText("Ana Souza");

    deliver("presence.updated", { status: "away", away_type: "idle", dnd: true });
    expect(presence()).toBe("Ana Souza, away, idle, do not disturb");
    expect(storedUser()).toMatchObject({ status: "away", dnd: true });

    holdDoNotDisturb(true);
    now.mockReturnValue(1_002_000);
    deliver("presence.updated", { status: "online", away_type: null, dnd: false });
    expect(presence()).toBe("Ana Souza, online, not away, do not disturb");
    now.mockReturnValue(1_006_000);
    deliver("presence.updated", { dnd: false });
    expect(presence()).toBe("Ana Souza, online, not away");
  });

  it("applies a theme chosen elsewhere, except on a phone or tablet", async () => {
    const { deliver } = renderFrame();
    await screen.findByText("Ana Souza");
    deliver("user.preference.updated", { type: "theme", value: "dark" });
    expect(window.localStorage.getItem("theme")).toBe("dark");
    expect(queryClient.getQueryData(queryKeys.theme())).toBe("dark");

    vi.spyOn(navigator, "userAgent", "get").mockReturnValue("Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)");
    deliver("user.preference.updated", { type: "theme", value: "light" });
    expect(window.localStorage.getItem("theme")).toBe("dark");
  });

  it("applies and keeps a language chosen elsewhere", async () => {
    const { deliver } = renderFrame();
    await screen.findByText("Ana Souza");
    deliver("user.preference.updated", { type: "language", value: "en" });
    expect(i18next.language).toBe("en");
    expect(window.localStorage.getItem("preferredLanguage")).toBe("en");
    expect(queryClient.getQueryData(queryKeys.lang())).toBe("en");
  });

  it("merges the chats' read state from others' reads and unread marks, and refreshes the inbox", async () => {
    const updateChat = vi.fn();
    const refreshes = vi.spyOn(queryClient, "invalidateQueries");
    const { deliver } = renderFrame(updateChat);
    await screen.findByText("Ana Souza");

    deliver("chat.user.readed", { user_id: 1, chat_id: 4, unread_messages: 0 });
    deliver("chat.user.readed", { user_id: 2, chat_id: 4, unread_messages: 0 });
    deliver("chat.unread.updated", { chat_id: "5", unread_messages: 3, manually_unread: true });
    deliver("chat.unread.updated", { chat_id: "5/../x", unread_messages: 0 });
    expect(updateChat.mock.calls).toEqual([
      [{ id: 4, unread_messages: 0, unread_mentions: 0 }],
      [{ id: 5, unread_messages: 3, manually_unread: true }],
    ]);
    await vi.waitFor(() => expect(refreshes).toHaveBeenCalledWith({ queryKey: queryKeys.notifications() }), { timeout: 8_000 });
    expect(refreshes).toHaveBeenCalledTimes(1);
  });
});
