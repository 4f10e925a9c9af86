import { screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { Route, Routes } from "react-router";
import { describe, expect, it } from "vitest";
import { ACME, renderSettings, scriptSettingsApi, signIn } from "../testing";
import MemberProfilePage from "./MemberProfilePage";
import SettingsLayout from "./SettingsLayout";
import SettingsMembersPage from "./SettingsMembersPage";

const MEMBERS = [
  { user: { id: 1, name: "Ana Souza", email: "ana@example.com" }, role: "owner" },
  { user: { id: 2, name: "Bruno Lima", email: "bruno@example.com" }, role: { role_name: "Membro" } },
];

function answerMembers(role = "owner") {
  return scriptSettingsApi({ [`GET /enterprise/all-users/${ACME.id}`]: () => HttpResponse.json({ users: MEMBERS }) }, role);
}

function openSettings(section: string) {
  renderSettings(
    <Routes>
      <Route path="settings" element={<SettingsLayout />}>
        <Route path="members" element={<SettingsMembersPage />} />
      </Route>
    </Routes>,
    { address: `/c/${ACME.uuid}/settings/${section}`, path: "/c/:enterprise_id/*" },
  );
}

describe("settings pages", () => {
  it("links to the sections, the current one marked, and to the owner-only ones for owners", async () => {
    signIn();
    answerMembers("owner");
    openSettings("members");
    const nav = await screen.findByRole("navigation", { name: "Configurações" });
    expect(within(nav).getByRole("link", { name: "Membros" })).toHaveAttribute("href", `/c/${ACME.uuid}/settings/members`);
    expect(within(nav).getByRole("link", { name: "Membros" })).toHaveAttribute("aria-current", "page");
    expect(await within(nav).findByRole("link", { name: "Zona de perigo" })).toHaveAttribute("href", `/c/${ACME.uuid}/settings/danger-zone`);
    expect(within(nav).getByRole("link", { name: "Espaço de trabalho" })).toBeVisible();
  });

  it("leaves the owner-only sections out for members", async () => {
    signIn();
    const calls = answerMembers("member");
    openSettings("members");
    const nav = await screen.findByRole("navigation", { name: "Configurações" });
    await waitFor(() => expect(calls.some((call) => call.path === "/auth/permission")).toBe(true));
    await screen.findByRole("list", { name: "Lista de membros" });
    expect(within(nav).queryByRole("link", { name: "Zona de perigo" })).toBeNull();
    expect(within(nav).queryByRole("link", { name: "Espaço de trabalho" })).toBeNull();
  });

  it("lists the enterprise's members with their roles", async () => {
    signIn();
    answerMembers();
    openSettings("members");
    const list = await screen.findByRole("list", { name: "Lista de membros" });
    const [ana, bruno] = within(list).getAllByRole("listitem");
    expect(ana).toHaveTextContent(/Ana Souza.*ana@example\.com.*Proprietário/);
    expect(bruno).toHaveTextContent(/Bruno Lima.*bruno@example\.com.*Membro/);
  });

  it.each([
    ["2", "Bruno Lima"],
    ["9", "Perfil não encontrado"],
  ])("shows the member profile of user %s", async (userId, title) => {
    signIn();
    answerMembers();
    renderSettings(<MemberProfilePage />, { address: `/c/${ACME.uuid}/member/${userId}`, path: "/c/:enterprise_id/member/:user_id" });
    expect(await screen.findByRole("heading", { name: title })).toBeVisible();
  });
});
