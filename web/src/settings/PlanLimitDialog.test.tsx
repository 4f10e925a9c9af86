import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { setNavigator } from "../core/navigation";
import { planLimitDialog } from "../core/planLimitDialog";
import { PlanLimitDialog } from "./PlanLimitDialog";
import { ACME, renderSettings, scriptSettingsApi, signIn } from "./testing";

afterEach(() => {
  act(() => planLimitDialog.close());
  setNavigator(null);
});

function openWith(errors: Parameters<typeof planLimitDialog.open>[0]["errors"], message = "Limite do plano atingido.") {
  act(() => planLimitDialog.open({ message, errors }));
}

describe("PlanLimitDialog", () => {
  it("shows one line per error entry, its own message first", async () => {
    signIn();
    scriptSettingsApi({}, "member");
    renderSettings(<PlanLimitDialog />);
    openWith([
      { type: "limit", key: "environments", usage: 3, limit: 3, new: 1 },
      { type: "limit", key: "storage", message: "Armazenamento cheio" },
    ]);

    const dialog = await screen.findByRole("dialog", { name: "Limite do plano atingido" });
    expect(within(dialog).getByText("Limite de Recursos")).toBeVisible();
    expect(within(dialog).getAllByRole("listitem").map((item) => item.textContent)).toEqual(["environments: 3 de 3", "Armazenamento cheio"]);
  });

  it("shows the payload's message when there are no entries, and closes", async () => {
    signIn();
    scriptSettingsApi({}, "member");
    const { queryClient } = renderSettings(<PlanLimitDialog />);
    openWith([], "Limite de ambientes");

    const dialog = await screen.findByRole("dialog");
    await waitFor(() => expect(queryClient.getQueryData(["role", String(ACME.id)])).toBe("member"));
    expect(within(dialog).getByRole("listitem")).toHaveTextContent("Limite de ambientes");
    expect(within(dialog).queryByRole("button", { name: "Fazer Upgrade" })).toBeNull();
    await userEvent.click(within(dialog).getByRole("button", { name: "Fechar" }));
    expect(planLimitDialog.getSnapshot()).toBeNull();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });

  it.each(["owner", { role_name: "Proprietário" }, "admin"])("offers the role %j the upgrade, which opens the plan page", async (role) => {
    signIn();
    scriptSettingsApi({}, role);
    const navigate = vi.fn();
    setNavigator(navigate);
    renderSettings(<PlanLimitDialog />);
    openWith([]);

    const dialog = await screen.findByRole("dialog");
    const upgrade = await within(dialog).findByRole("button", { name: "Fazer Upgrade" });
    expect(dialog).toHaveTextContent("Libere acessos instantaneamente!");
    await userEvent.click(upgrade);
    expect(planLimitDialog.getSnapshot()).toBeNull();
    expect(navigate).toHaveBeenCalledWith(`/c/${ACME.uuid}/settings/transactions?subTab=plan`);
  });

  it("stays hidden while nobody is signed in", async () => {
    scriptSettingsApi();
    renderSettings(<PlanLimitDialog />);
    openWith([]);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
