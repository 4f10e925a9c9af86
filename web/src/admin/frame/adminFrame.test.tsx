import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Route } from "react-router";
import { describe, expect, it } from "vitest";
import { PageShell } from "../../kit/page/PageShell";
import { answerApi } from "../../test/apiAnswers";
import { signIn } from "../../test/session";
import { ADMIN_TOKEN_KEY } from "../session/adminSessionStore";
import { STAFF_SESSION, renderConsole, storeStaffSession } from "../testing";
import { groupsOpenAt, isActiveAt } from "./adminMenu";

describe("the console menu", () => {
  it.each([
    ["/admin/espacos", "/admin/espacos", true],
    ["/admin/espacos/4f0c2a8e", "/admin/espacos", true],
    ["/admin/espacos-antigos", "/admin/espacos", false],
    ["/admin/models/catalog/12", "/admin/models/catalog", true],
    ["/admin/models", "/admin/models/catalog", false],
  ])("at %s the entry %s is active: %s", (pathname, address, active) => {
    expect(isActiveAt(pathname, address)).toBe(active);
  });

  it.each([
    ["/admin/clientes/follow-up", ["Clientes"]],
    ["/admin/models/catalog/7", ["Modelos"]],
    ["/admin/releases", ["Aplicativo"]],
    ["/admin/dashboard", []],
  ])("at %s the open groups are %j", (pathname, groups) => {
    expect(groupsOpenAt(pathname)).toEqual(groups);
  });

  it("draws the active entry inside its open group, the others closed, and no header search", async () => {
    storeStaffSession();
    answerApi(STAFF_SESSION);
    renderConsole("/admin/clientes/follow-up", {
      pages: <Route path="clientes/:status" element={<PageShell title="Clientes" hideSearch={false} />} />,
    });
    expect(await screen.findByRole("link", { name: "Follow-up" })).toHaveAttribute("data-active", "true");
    expect(screen.getByRole("link", { name: "Dashboard" })).toHaveAttribute("data-active", "false");
    expect(screen.queryByRole("link", { name: "Categorias" })).not.toBeInTheDocument();
    expect(screen.getByRole("heading", { name: "Clientes" })).toBeInTheDocument();
    expect(screen.queryByRole("textbox", { name: "Buscar mensagens" })).not.toBeInTheDocument();

    await userEvent.click(screen.getByRole("button", { name: "Modelos" }));
    expect(screen.getByRole("link", { name: "Categorias" })).toHaveAttribute("href", "/admin/models/categories");
  });
});

describe("the account button", () => {
  it("shows the staff member and signs out of the console only", async () => {
    signIn({ token: "token-ana" });
    storeStaffSession();
    const calls = answerApi(STAFF_SESSION);
    renderConsole("/admin/dashboard");
    const account = await screen.findByRole("button", { name: "Conta" });
    expect(account).toHaveTextContent("Marta Lima");
    expect(account).toHaveTextContent("marta@staff.example.com");

    await userEvent.click(account);
    await userEvent.click(await screen.findByRole("menuitem", { name: "Sair" }));
    expect(await screen.findByRole("heading", { name: "Painel Oxel" })).toBeInTheDocument();
    expect(calls.map((call) => `${call.method} ${call.path}`)).toContain("POST /admin/auth/logout");
    expect(window.localStorage.getItem(ADMIN_TOKEN_KEY)).toBeNull();
    expect(window.localStorage.getItem("token")).toBe("token-ana");
  });
});
