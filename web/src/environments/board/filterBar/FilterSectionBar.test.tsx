import { fireEvent, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, describe, expect, it, vi } from "vitest";
import { renderKit } from "../../../kit/testing/renderKit";
import type { FilterItem, FilterSectionBarProps } from "./filterBarTypes";
import { FilterSectionBar } from "./FilterSectionBar";
import { stubCommandListDom } from "../../../test/commandListDom";

const options = (count: number) => Array.from({ length: count }, (_, index) => ({ value: String(index + 1), label: `Opção ${index + 1}` }));
const multiSelect = (count: number, onChange = vi.fn()): FilterItem => ({ type: "multi-select", key: "priority", label: "Prioridade", value: [], options: options(count), onChange });

async function openPanel() {
  await userEvent.click(screen.getByRole("button", { name: "Filtros" }));
  return screen.findByRole("tablist");
}

beforeAll(stubCommandListDom);

describe("FilterSectionBar", () => {
  it("has no filters button without items, sort or columns, and orders the tabs it has", async () => {
    const { rerender } = renderKit(<FilterSectionBar variant="tabs" columnVisibility={{ columns: [{ id: "a", label: "A" }], visibility: {}, onToggle: vi.fn() }} />);
    expect(screen.queryByRole("button", { name: "Filtros" })).toBeNull();
    const sort = { order: "asc", sortBy: "sort", setOrder: vi.fn(), setSortBy: vi.fn() };
    const columns = { columns: [{ id: "a", label: "A" }, { id: "b", label: "B" }], visibility: { b: false }, onToggle: vi.fn() };
    rerender(<FilterSectionBar variant="tabs" filters={[multiSelect(2)]} sort={sort} columnVisibility={columns} />);
    const tabs = await openPanel();
    expect(within(tabs).getAllByRole("tab").map((tab) => tab.textContent)).toEqual(["Filtros", "Ordenar", "Visualizar"]);
    expect(within(tabs).getByRole("tab", { name: "Filtros" })).toHaveAttribute("aria-selected", "true");
  });

  it.each([
    [5, false],
    [6, true],
  ])("a multi-select with %i options has a search field: %s", async (count, searchable) => {
    renderKit(<FilterSectionBar variant="tabs" filters={[multiSelect(count)]} />);
    await openPanel();
    await userEvent.click(screen.getByRole("button", { name: "Prioridade" }));
    await screen.findByRole("option", { name: "Opção 1" });
    expect(screen.queryByPlaceholderText("Pesquisar") !== null).toBe(searchable);
  });

  it("clears only the selected range when its active preset is clicked", async () => {
    const due = vi.fn();
    const created = vi.fn();
    const local = new Date();
    const day = `${local.getFullYear()}-${String(local.getMonth() + 1).padStart(2, "0")}-${String(local.getDate()).padStart(2, "0")}`;
    const group: FilterItem = {
      type: "date-range-group",
      key: "dates",
      label: "Datas",
      items: [
        { key: "due", label: "Prazo de entrega", color: "#3b82f6", from: day, to: day, onChange: due },
        { key: "created", label: "Data de criação", color: "#10b981", from: "2025-01-01", to: "2025-01-02", onChange: created },
      ],
    };
    renderKit(<FilterSectionBar variant="tabs" filters={[group]} />);
    await openPanel();
    await userEvent.click(screen.getByRole("button", { name: "Datas" }));
    expect(screen.getByRole("button", { name: "Datas" })).toHaveTextContent("2 selecionado(s)");
    const presets = await screen.findByRole("group", { name: "Períodos" });
    const todayPreset = within(presets).getByRole("button", { name: "Hoje" });
    expect(todayPreset).toHaveAttribute("aria-pressed", "true");
    await userEvent.click(todayPreset);
    expect(due).toHaveBeenCalledWith("", "");
    expect(created).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: "Datas" })).toBeInTheDocument();
  });

  it("draws the default-filter panel with its author, pause and removals", async () => {
    const toggle = vi.fn();
    const removeValue = vi.fn();
    const props: FilterSectionBarProps = {
      variant: "tabs",
      filters: [multiSelect(2)],
      environmentDefaultFilter: {
        main: { isPaused: false, updatedBy: { name: "Bia" }, toggle, removeValue, items: [{ key: "tags", label: "Etiquetas", values: [{ value: "4", label: "Urgente" }] }] },
      },
    };
    renderKit(<FilterSectionBar {...props} />);
    await openPanel();
    expect(screen.getByText("Aplicado pelo ambiente · Bia")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Pausar" }));
    await userEvent.click(screen.getByRole("button", { name: "Remover este valor do filtro de ambiente: Urgente" }));
    expect(toggle).toHaveBeenCalled();
    expect(removeValue).toHaveBeenCalledWith("tags", "4");
  });

  it("resets the search, the filters and the hidden columns", async () => {
    const search = { committedValue: "ata", onChange: vi.fn(), onClear: vi.fn() };
    const onResetFilters = vi.fn();
    const onToggle = vi.fn();
    renderKit(
      <FilterSectionBar
        search={search}
        onResetFilters={onResetFilters}
        columnVisibility={{ columns: [{ id: "a", label: "A" }, { id: "b", label: "B" }], visibility: { b: false }, onToggle }}
      />,
    );
    expect(screen.getByRole("textbox", { name: "Pesquisar" })).toHaveValue("ata");
    const [resetButton, magnifier] = screen.getAllByRole("button", { name: "Redefinir" });
    expect(magnifier).toBeDefined();
    fireEvent.click(resetButton as HTMLElement);
    expect(search.onClear).toHaveBeenCalled();
    expect(onResetFilters).toHaveBeenCalled();
    expect(onToggle.mock.calls).toEqual([["b", true]]);
    expect(screen.queryByRole("textbox", { name: "Pesquisar" })).toBeNull();
  });
});
