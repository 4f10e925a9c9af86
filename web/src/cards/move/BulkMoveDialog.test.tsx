import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { beforeAll, describe, expect, it, vi } from "vitest";
import { stubResizeObserver } from "../../kit/testing/stubResizeObserver";
import { renderTaskDetails, VENDAS } from "../taskDetails/taskDetailsTesting";
import { BulkMoveDialog, type BulkMoveDialogProps } from "./BulkMoveDialog";

beforeAll(stubResizeObserver);

function renderBulkMove(props: Partial<BulkMoveDialogProps> = {}) {
  const moves = { onMoveToEnvironment: vi.fn(), onMoveToSubtask: vi.fn() };
  const frame = renderTaskDetails({
    routes: {
      "GET /environment/user": () => HttpResponse.json({ environments: [VENDAS] }),
      [`GET /pipeline/${VENDAS.id}`]: () => HttpResponse.json({ pipelines: [{ id: 91, name: "A fazer", sort: 1 }, { id: 92, name: "Feito", sort: 2 }] }),
      "GET /card/all-card/3": () =>
        HttpResponse.json({
          card: {
            data: [
              { id: 4, title: "Selecionado" },
              { id: 7, title: "Contrato", environment_id: VENDAS.id, pipeline_id: 91, pipeline_name: "A fazer", parent_card: { id: 2, title: "Cliente" } },
            ],
            current_page: 1,
            next_page_url: null,
          },
        }),
    },
    children: <BulkMoveDialog open onOpenChange={() => undefined} selectedIds={[4, 5]} {...moves} {...props} />,
  });
  return { ...frame, ...moves };
}

const moveButton = () => screen.getByRole("button", { name: "Mover selecionados" });

describe("moving the selected cards", () => {
  it("counts the cards and moves them to the current environment's first column", async () => {
    const { onMoveToEnvironment } = renderBulkMove();
    expect(screen.getByText("Escolha para onde mover os 2 itens selecionados.")).toBeInTheDocument();
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Pipeline" })).toHaveTextContent("A fazer"));
    await userEvent.click(moveButton());
    expect(onMoveToEnvironment).toHaveBeenCalledWith({ destinationEnvironmentId: VENDAS.id, destinationPipelineId: 91 });
  });

  it("needs something to move", async () => {
    renderBulkMove({ selectedIds: [] });
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Pipeline" })).toHaveTextContent("A fazer"));
    expect(moveButton()).toBeDisabled();
  });

  it("puts the cards under a found task that is not among them", async () => {
    const { onMoveToSubtask } = renderBulkMove();
    await userEvent.click(screen.getByRole("button", { name: "Virar subtarefa" }));
    const list = await screen.findByRole("listbox", { name: "Cards" });
    const option = await within(list).findByRole("option", { name: /Contrato/ });
    expect(within(list).queryByRole("option", { name: /Selecionado/ })).toBeNull();
    expect(option).toHaveTextContent("ContratoVendasA fazerCliente");
    expect(moveButton()).toBeDisabled();
    await userEvent.click(option);
    expect(screen.getByRole("region", { name: "Card selecionado" })).toHaveTextContent("Contrato");
    await userEvent.click(moveButton());
    expect(onMoveToSubtask).toHaveBeenCalledWith({ parentCardId: 7, pipelineId: 91 });
  });
});
