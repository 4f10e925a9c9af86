import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import i18next from "i18next";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient as pageQueryClient } from "../../core/query/queryClient";
import { ThemeProvider } from "../../core/theme/ThemeProvider";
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

function openProfile(query: string) {
  const calls = scriptSettingsApi();
  renderSettings(
    <ThemeProvider>
      <UserProfilePage />
    </ThemeProvider>,
    { address: `${PROFILE}${query}`, translations: i18next },
  );
  const posts = () => calls.filter((call) => call.method === "POST").map(({ path, body }) => ({ path, body }));
  return { posts };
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
});
