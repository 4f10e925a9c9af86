import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, describe, expect, it, vi } from "vitest";
import { setNavigator } from "../../core/navigation";
import { toast } from "../../kit/toast";
import { ACME, enterpriseValue, renderSettings, scriptSettingsApi, signIn } from "../testing";
import SettingsDangerZonePage from "./SettingsDangerZonePage";

afterEach(() => setNavigator(null));

function openDangerZone(status: number) {
  signIn();
  const calls = scriptSettingsApi({ [`DELETE /enterprise/${ACME.id}`]: () => HttpResponse.json({}, { status }) });
  const navigate = vi.fn();
  setNavigator(navigate);
  const handleEnterpriseChange = vi.fn(() => Promise.resolve());
  const view = renderSettings(<SettingsDangerZonePage />, { enterprise: enterpriseValue(ACME, { handleEnterpriseChange }) });
  for (const key of [["enterprises", 1], ["all-enterprises"], ["all-enterprises-infinite", { page: 1 }], ["enterprise-members", ACME.id]]) {
    view.queryClient.setQueryData(key, []);
  }
  const deletes = () => calls.filter((call) => call.method === "DELETE").map((call) => call.path);
  return { ...view, deletes, navigate, handleEnterpriseChange };
}

async function confirmWithName(name: string) {
  await userEvent.click(screen.getByRole("button", { name: "Excluir empresa" }));
  const dialog = await screen.findByRole("alertdialog", { name: "Excluir empresa?" });
  await userEvent.type(within(dialog).getByRole("textbox", { name: "Nome da empresa" }), name);
  return within(dialog).getByRole("button", { name: "Excluir" });
}

describe("deleting the enterprise", () => {
  it("asks for the enterprise's name before anything is sent", async () => {
    const { deletes } = openDangerZone(200);
    const confirm = await confirmWithName("Acm");
    expect(confirm).toBeDisabled();
    await userEvent.click(confirm);
    expect(deletes()).toEqual([]);
  });

  it("deletes it, refreshes the enterprise lists only, and leaves it", async () => {
    const success = vi.spyOn(toast, "success");
    const { deletes, queryClient, navigate, handleEnterpriseChange } = openDangerZone(200);
    await userEvent.click(await confirmWithName("Acme"));

    await waitFor(() => expect(navigate).toHaveBeenCalledWith("/manage-enterprises", { replace: true }));
    expect(deletes()).toEqual([`/enterprise/${ACME.id}`]);
    const invalidated = (key: unknown[]) => queryClient.getQueryState(key)?.isInvalidated;
    expect([["enterprises", 1], ["all-enterprises"], ["all-enterprises-infinite", { page: 1 }]].map(invalidated)).toEqual([true, true, true]);
    expect(invalidated(["enterprise-members", ACME.id])).toBe(false);
    expect(handleEnterpriseChange).toHaveBeenCalledWith(null);
    expect(success).toHaveBeenCalledWith("Empresa excluída com sucesso!");
  });

  it("stays and says so when the server refuses", async () => {
    const error = vi.spyOn(toast, "error");
    const { queryClient, navigate } = openDangerZone(403);
    await userEvent.click(await confirmWithName("Acme"));

    await waitFor(() => expect(error).toHaveBeenCalledWith("Erro ao excluir a empresa."));
    expect(navigate).not.toHaveBeenCalled();
    expect(queryClient.getQueryState(["all-enterprises"])?.isInvalidated).toBe(false);
  });
});
