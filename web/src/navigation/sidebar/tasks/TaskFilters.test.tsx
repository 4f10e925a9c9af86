import { QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { MemoryRouter, useLocation } from "react-router";
import { describe, expect, it, vi } from "vitest";
import { ACME, enterpriseValue, newQueryClient } from "../../../chat/testing";
import { EnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { SidebarProvider } from "../../../kit/ui/sidebar";
import { answerApi, type ApiCall } from "../../../test/apiAnswers";
import { TaskFilters } from "./TaskFilters";

vi.mock("../../../core/session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 4 } }) }));

function Address() {
  const { pathname, search } = useLocation();
  return <output data-testid="address">{pathname + search}</output>;
}

/** Ten open tasks, four private, three overdue, two without a due date; the list of `failing` fails. */
const countAnswer =
  (failing?: string) =>
  ({ query }: ApiCall) => {
    if (failing && query[failing]) return HttpResponse.json({ message: "falhou" }, { status: 500 });
    const count = query.private_tasks === "private" ? 4 : query.expired === "yes" ? 3 : query.upcoming === "no" ? 2 : 10;
    return HttpResponse.json({ tasks: { data: [], current_page: 1, next_page_url: null }, not_completed_count: count });
  };

function renderSection(address: string, failing?: string) {
  const calls = answerApi({ "GET /card/inbox-subtask": countAnswer(failing) });
  render(
    <QueryClientProvider client={newQueryClient()}>
      <MemoryRouter initialEntries={[address]}>
        <EnterpriseContext.Provider value={enterpriseValue(ACME)}>
          <SidebarProvider>
            <TaskFilters />
          </SidebarProvider>
        </EnterpriseContext.Provider>
        <Address />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return calls;
}

const entry = (name: string) => screen.getByRole("button", { name: new RegExp(`^${name}`) });
const shownCount = (name: string) => entry(name).querySelector("[data-count]")?.textContent ?? null;
const ENTRIES = ["Todas as tarefas", "Tarefas privadas", "Tarefas públicas", "Tarefas no prazo", "Tarefas atrasadas", "Tarefas sem prazo"];
const address = () => screen.getByTestId("address").textContent;

describe("the tasks section", () => {
  it("counts all, private, public, on time, overdue and without due date from four lists", async () => {
    const calls = renderSection(`/c/${ACME.uuid}/my-tasks/list`);
    await waitFor(() => expect(ENTRIES.map(shownCount)).toEqual(["10", "4", "6", "7", "3", "2"]));
    const filters = calls.map(({ query: { private_tasks, expired, upcoming } }) => ({ private_tasks, expired, upcoming }));
    expect(filters).toEqual(
      expect.arrayContaining([{}, { private_tasks: "private" }, { expired: "yes" }, { upcoming: "no" }].map((filter) => ({ private_tasks: undefined, expired: undefined, upcoming: undefined, ...filter }))),
    );
    expect(calls[0]?.query).toMatchObject({ user_id: "4", enterprise_id: String(ACME.id), page: "1" });
  });

  it("leaves out a count whose list failed, and what is worked out from it", async () => {
    const calls = renderSection(`/c/${ACME.uuid}/my-tasks/list`, "expired");
    await waitFor(() => expect(shownCount("Tarefas sem prazo")).toBe("2"));
    await waitFor(() => expect(calls.filter((call) => call.query.expired === "yes").length).toBeGreaterThan(0));
    expect(ENTRIES.map(shownCount)).toEqual(["10", "4", "6", null, null, "2"]);
  });

  it("rewrites only an entry's own parameters and marks the active ones", async () => {
    renderSection(`/c/${ACME.uuid}/my-tasks/list?inbox_search=ata&expired=yes&inbox_private=private`);
    expect(entry("Tarefas atrasadas")).toHaveAttribute("aria-current", "page");
    await userEvent.click(entry("Tarefas sem prazo"));
    expect(address()).toBe(`/c/${ACME.uuid}/my-tasks/list?inbox_search=ata&inbox_private=private&upcoming=no`);
    expect(entry("Tarefas sem prazo")).toHaveAttribute("aria-current", "page");
    expect(entry("Tarefas atrasadas")).not.toHaveAttribute("aria-current");

    await userEvent.click(entry("Todas as tarefas"));
    expect(address()).toBe(`/c/${ACME.uuid}/my-tasks/list?inbox_search=ata&upcoming=no`);
    await userEvent.click(entry("Tarefas no prazo"));
    expect(address()).toBe(`/c/${ACME.uuid}/my-tasks/list?inbox_search=ata&expired=no`);
  });
});
