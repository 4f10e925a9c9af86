import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { planLimitDialog } from "../core/planLimitDialog";
import SettingsMembersPage from "./pages/SettingsMembersPage";
import { ACME, renderSettings, scriptSettingsApi, signIn } from "./testing";

const MEMBERS = [{ user: { id: 1, name: "Ana Souza", email: "ana@example.com" }, role: "owner" }];

beforeEach(() => signIn());

async function openDialog(role: string, inviteAnswer: () => Response) {
  const calls = scriptSettingsApi(
    { [`GET /enterprise/all-users/${ACME.id}`]: () => HttpResponse.json({ users: MEMBERS }), "POST /enterprise/members/invite": inviteAnswer },
    role,
  );
  renderSettings(<SettingsMembersPage />);
  await userEvent.click(await screen.findByRole("button", { name: "Convidar membro" }));
  const dialog = await screen.findByRole("dialog", { name: "Convidar membro" });
  const invites = () => calls.filter((call) => call.path === "/enterprise/members/invite").map((call) => call.body);
  return { dialog, invites };
}

async function list(dialog: HTMLElement, ...emails: string[]) {
  for (const email of emails) {
    await userEvent.type(within(dialog).getByRole("textbox", { name: "E-mail" }), `${email}{Enter}`);
  }
}

const listed = (dialog: HTMLElement) => within(within(dialog).getByRole("list", { name: "Convites" })).getAllByRole("listitem").map((item) => item.textContent);

describe("inviting members", () => {
  it.each([
    ["an owner", "owner"],
    ["a manager", "manager"],
  ])("lets %s send the listed addresses with their roles, the one still in the field too", async (_who, role) => {
    const { dialog, invites } = await openDialog(role, () => HttpResponse.json({ message: "Convites enviados." }));
    await list(dialog, "bia@example.com");
    await userEvent.selectOptions(within(dialog).getByRole("combobox", { name: "Função" }), "manager");
    await userEvent.type(within(dialog).getByRole("textbox", { name: "E-mail" }), "caio@example.com");
    await userEvent.click(within(dialog).getByRole("button", { name: "Enviar convite" }));

    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(invites()).toEqual([{ enterprise_id: ACME.id, invites: [{ email: "bia@example.com", role: "member" }, { email: "caio@example.com", role: "manager" }] }]);
  });

  it("offers no invitation to a member", async () => {
    const calls = scriptSettingsApi({ [`GET /enterprise/all-users/${ACME.id}`]: () => HttpResponse.json({ users: MEMBERS }) }, "member");
    renderSettings(<SettingsMembersPage />);
    await screen.findByRole("list", { name: "Lista de membros" });
    await waitFor(() => expect(calls.some((call) => call.path === "/auth/permission")).toBe(true));
    expect(screen.queryByRole("button", { name: "Convidar membro" })).toBeNull();
  });

  it.each([
    ["a malformed address", "ana@", "E-mail inválido"],
    ["an address listed twice", "bia@example.com", "E-mail já adicionado"],
  ])("refuses %s before sending anything", async (_case, email, message) => {
    const { dialog, invites } = await openDialog("owner", () => HttpResponse.json({}));
    await list(dialog, "bia@example.com", email);
    expect(within(dialog).getByRole("alert")).toHaveTextContent(message);
    expect(listed(dialog)).toHaveLength(1);
    expect(invites()).toEqual([]);
  });

  it("keeps the list and shows the server's message when the invitation is refused", async () => {
    const { dialog } = await openDialog("owner", () => HttpResponse.json({ message: "E-mail inválido: bia@exemplo" }, { status: 422 }));
    await list(dialog, "bia@example.com");
    await userEvent.click(within(dialog).getByRole("button", { name: "Enviar convite" }));
    expect(await within(dialog).findByRole("alert")).toHaveTextContent("E-mail inválido: bia@exemplo");
    expect(listed(dialog)).toEqual([expect.stringContaining("bia@example.com")]);
  });

  it("keeps the list and leaves the plan-limit answer to its dialog", async () => {
    const opened = vi.spyOn(planLimitDialog, "open");
    const { dialog, invites } = await openDialog("owner", () =>
      HttpResponse.json({ message: "Limite", data: { code: "PLAN_LIMIT_REACHED", errors: [{ type: "limit", key: "members", usage: 2, limit: 2, new: 1 }] } }, { status: 403 }),
    );
    await list(dialog, "bia@example.com");
    await userEvent.click(within(dialog).getByRole("button", { name: "Enviar convite" }));
    await waitFor(() => expect(opened).toHaveBeenCalled());
    expect(invites()).toHaveLength(1);
    expect(within(dialog).queryByRole("alert")).toBeNull();
    expect(listed(dialog)).toHaveLength(1);
  });
});
