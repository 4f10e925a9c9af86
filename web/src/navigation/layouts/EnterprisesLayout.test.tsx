import { screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { describe, expect, it } from "vitest";
import { renderSettings, scriptSettingsApi, signIn } from "../../settings/testing";
import { highlightedTab } from "./enterpriseTabs";
import { EnterprisesLayout } from "./EnterprisesLayout";

const rows = (count: number) => Array.from({ length: count }, (_, index) => ({ id: index + 1, uuid: `u-${index}` }));

const OVERVIEW = {
  enterprises: rows(2),
  enterprises_pending: { total: 3, data: rows(1) },
  pending_invites: { data: rows(1) },
  connection_invites: [],
  enterprises_to_restore: { data: [] },
};

function openLayout(address: string) {
  signIn();
  scriptSettingsApi({ "GET /users/all-enterprises": () => HttpResponse.json({ data: OVERVIEW }) });
  renderSettings(<EnterprisesLayout />, { address });
}

const tab = (name: string) => screen.getByRole("button", { name: new RegExp(`^${name}`) });

describe("the enterprises layout", () => {
  it("counts lists, page totals and page data, and shows only counts above 0", async () => {
    openLayout("/manage-enterprises");
    expect(await within(tab("Espaços ativos")).findByText("5")).toBeInTheDocument();
    expect(within(tab("Convites")).getByText("1")).toBeInTheDocument();
    expect(within(tab("Todos")).getByText("6")).toBeInTheDocument();
    expect(tab("Espaços excluídos").textContent).toBe("Espaços excluídos");
  });

  it.each([
    ["/manage-enterprises", null, "todos"],
    ["/manage-enterprises", "convites", "convites"],
    ["/manage-enterprises", "lixo", "todos"],
    ["/manage-enterprises/recover/abc", "ativos", "excluidos"],
    ["/connection-invite/abc", "ativos", null],
  ])("highlights on %s with tab %s: %s", (pathname, value, highlighted) => {
    expect(highlightedTab(pathname, value)).toBe(highlighted);
  });

  it("highlights the deleted tab on a recover address and opens a chosen tab", async () => {
    openLayout("/manage-enterprises/recover/abc");
    expect(tab("Espaços excluídos")).toHaveAttribute("aria-current", "page");
    await userEvent.click(tab("Convites"));
    expect(screen.getByTestId("location")).toHaveTextContent("/manage-enterprises");
    expect(tab("Convites")).toHaveAttribute("aria-current", "page");
  });
});
