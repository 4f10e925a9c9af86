import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { describe, expect, it, vi } from "vitest";
import { toast } from "../kit/toast";
import ManageEnterprisesPage from "./pages/ManageEnterprisesPage";
import { renderSettings, scriptSettingsApi, signIn } from "./testing";

const INVITE = { id: 11, invite_uuid: "b1c2", enterprise_id: 5, enterprise_name: "Gama", sender_name: "Bruno Lima" };

function openInvitations(answers: Parameters<typeof scriptSettingsApi>[0] = {}) {
  signIn();
  const calls = scriptSettingsApi({ "GET /enterprise/invite-notification": () => HttpResponse.json({ invites: [INVITE] }), ...answers });
  const view = renderSettings(<ManageEnterprisesPage />, { address: "/manage-enterprises?tab=convites" });
  return { calls, ...view };
}

const invitationRow = async () => (await screen.findByText("Gama")).closest("li") as HTMLElement;

describe("invitations", () => {
  it("accepts an invitation with a toast and refreshes the invitations and the enterprise lists", async () => {
    const success = vi.spyOn(toast, "success");
    const { calls, queryClient } = openInvitations();
    queryClient.setQueryData(["enterprises", 1], []);
    queryClient.setQueryData(["all-enterprises-infinite", { page: 1 }], {});

    await userEvent.click(within(await invitationRow()).getByRole("button", { name: "Aceitar convite" }));

    await waitFor(() => expect(success).toHaveBeenCalledWith("Convite aceito com sucesso!"));
    expect(calls.find((call) => call.method === "POST")).toMatchObject({ path: "/enterprise/accept-invite", body: { enterprise_id: 5, user_id: 1 } });
    expect(calls.filter((call) => call.path === "/enterprise/invite-notification")).toHaveLength(2);
    expect(calls.find((call) => call.path === "/enterprise/invite-notification")?.query).toEqual({ user_id: "1" });
    expect(queryClient.getQueryState(["enterprises", 1])?.isInvalidated).toBe(true);
    expect(queryClient.getQueryState(["all-enterprises-infinite", { page: 1 }])?.isInvalidated).toBe(true);
  });

  it("keeps both buttons disabled while an answer runs and shows the refusal's failure", async () => {
    let fail: () => void = () => undefined;
    const error = vi.spyOn(toast, "error");
    openInvitations({
      "POST /enterprise/decline-invite": () => new Promise<Response>((resolve) => (fail = () => resolve(HttpResponse.json({}, { status: 500 })))),
    });
    const row = await invitationRow();

    await userEvent.click(within(row).getByRole("button", { name: "Recusar convite" }));
    expect(within(row).getByRole("button", { name: "Aceitar convite" })).toBeDisabled();
    fail();

    await waitFor(() => expect(error).toHaveBeenCalledWith("Erro ao recusar o convite."));
    expect(within(row).getByRole("button", { name: "Aceitar convite" })).toBeEnabled();
  });

  it.each([
    ["a refusal", "Recusar convite", "POST /enterprise/decline-invite", 200, "success", "Convite recusado com sucesso!"],
    ["a failed acceptance", "Aceitar convite", "POST /enterprise/accept-invite", 422, "error", "Erro ao aceitar o convite."],
  ] as const)("toasts %s", async (_case, button, route, status, kind, text) => {
    const shown = vi.spyOn(toast, kind);
    const other = vi.spyOn(toast, kind === "success" ? "error" : "success");
    openInvitations({ [route]: () => HttpResponse.json({}, { status }) });

    await userEvent.click(within(await invitationRow()).getByRole("button", { name: button }));
    await waitFor(() => expect(shown).toHaveBeenCalledWith(text));
    expect(other).not.toHaveBeenCalled();
  });
});
