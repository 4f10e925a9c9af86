import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import i18next from "i18next";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient as pageQueryClient } from "../../core/query/queryClient";
import { ThemeProvider } from "../../core/theme/ThemeProvider";
import { HttpResponse } from "msw";
import { stubBrowserNotifications } from "../../core/notifications/desktop/testing";
import { renderSettings, scriptSettingsApi, signIn } from "../testing";
import UserProfilePage from "./UserProfilePage";

const PROFILE = "/c/x/profile/profile-user";

beforeAll(() => i18next.init({ supportedLngs: ["pt-BR", "en"], fallbackLng: "pt-BR", lng: "pt-BR", resources: {} }));

beforeEach(() => {
  void i18next.changeLanguage("pt-BR");
  signIn();
  vi.stubGlobal("matchMedia", (query: string) => ({ matches: false, media: query, addEventListener: vi.fn(), removeEventListener: vi.fn(), addListener: vi.fn(), removeListener: vi.fn() }));
});

afterEach(() => {
  vi.unstubAllGlobals();
  document.documentElement.className = "";
  pageQueryClient.clear();
});

function openProfile(query: string, routes: Parameters<typeof scriptSettingsApi>[0] = {}) {
  const calls = scriptSettingsApi(routes);
  renderSettings(
    <ThemeProvider>
      <UserProfilePage />
    </ThemeProvider>,
    { address: `${PROFILE}${query}`, translations: i18next },
  );
  const posts = () => calls.filter((call) => call.method === "POST").map(({ path, body }) => ({ path, body }));
  return { posts, calls };
}

describe("UserProfilePage", () => {
  it.each([
    ["", "Informações"],
    ["?tab=idioma", "Idioma"],
    ["?tab=seguranca", "Segurança"],
    ["?tab=notifications", "Notificações"],
    ["?tab=unknown", "Informações"],
  ])("opens %j on the tab %s", async (query, tab) => {
    openProfile(query);
    expect(await screen.findByRole("tab", { selected: true })).toHaveTextContent(tab);
  });

  it("switches the page to the chosen language and saves it for the user", async () => {
    const { posts } = openProfile("?tab=idioma");
    expect(await screen.findByRole("radio", { name: "Português (BR)" })).toBeChecked();
    await userEvent.click(screen.getByRole("radio", { name: "English" }));
    await waitFor(() => expect(posts()).toEqual([{ path: "/user-language", body: { language: "en" } }]));
    expect(screen.getByRole("radio", { name: "English" })).toBeChecked();
  });

  it("applies the chosen theme at once and saves it for the user", async () => {
    const { posts } = openProfile("?tab=aparencia");
    await userEvent.click(await screen.findByRole("radio", { name: "Escuro" }));
    await waitFor(() => expect(document.documentElement).toHaveClass("dark"));
    await waitFor(() => expect(posts()).toEqual([{ path: "/user-theme", body: { theme: "dark" } }]));
  });

  it("moves between tabs through the address", async () => {
    openProfile("");
    await userEvent.click(await screen.findByRole("tab", { name: "Segurança" }));
    expect(await screen.findByText("Altere sua senha de acesso.")).toBeVisible();
  });

  describe("the notifications tab", () => {
    const preferences = {
      "GET /user-preferences": () =>
        HttpResponse.json({
          data: {
            notifications: { deliver_desktop: true, dnd: { enabled: true, start: "22:00", end: "07:00", days: [1] } },
            channels: { data: [{ id: 12, name: "Bruno Lima", notification_level: "mentions" }], meta: { current_page: 1, last_page: 1, per_page: 20, total: 1 } },
          },
        }),
    };

    it("saves a switch and a week day of the schedule to /user-preferences, and a chat's level to the chat", async () => {
      const { calls } = openProfile("?tab=notifications", preferences);
      const desktop = await screen.findByRole("switch", { name: "Desktop" });
      expect(desktop).toBeChecked();
      await userEvent.click(desktop);
      await userEvent.click(screen.getByRole("button", { name: "Qua" }));
      await userEvent.selectOptions(await screen.findByRole("combobox", { name: "Bruno Lima" }), "none");
      await waitFor(() =>
        expect(calls.filter((call) => call.method !== "GET").map(({ method, path, body }) => ({ method, path, body }))).toEqual([
          { method: "POST", path: "/user-preferences", body: { notifications: { deliver_desktop: false } } },
          { method: "POST", path: "/user-preferences", body: { notifications: { dnd: { days: [1, 3] } } } },
          { method: "PUT", path: "/chats/12/notification-level", body: { level: "none" } },
        ]),
      );
      expect(screen.getByRole("switch", { name: "Desktop" })).not.toBeChecked();
    });

    it("plays the sound and shows a test notification that leads nowhere", async () => {
      const notifications = stubBrowserNotifications("granted");
      const played = vi.spyOn(HTMLMediaElement.prototype, "play").mockResolvedValue(undefined);
      openProfile("?tab=notifications", preferences);
      await userEvent.click(await screen.findByRole("button", { name: "Enviar notificação de teste" }));
      await waitFor(() => expect(notifications.shown).toHaveLength(1));
      expect(notifications.shown[0]).toMatchObject({
        title: "Notificação de teste",
        options: { body: "Se você viu isto, suas notificações estão funcionando! 🎉" },
        onclick: null,
      });
      expect(played).toHaveBeenCalledOnce();
    });
  });
});
