import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { format } from "date-fns";
import { expect, it, vi } from "vitest";
import { renderKit } from "../testing/renderKit";
import { DateTimeRangePicker } from "./DateTimeRangePicker";

const show = (value: { start: Date; end: Date }) => [format(value.start, "yyyy-MM-dd HH:mm"), format(value.end, "yyyy-MM-dd HH:mm")];

it("ignores a typed day that does not exist and takes a real one, keeping its time", async () => {
  const onChange = vi.fn();
  renderKit(<DateTimeRangePicker start={new Date(2025, 2, 10, 9, 30)} end={new Date(2025, 2, 10, 9, 30)} onChange={onChange} />);
  const box = screen.getByLabelText("Início");
  await userEvent.clear(box);
  await userEvent.type(box, "31022025");
  expect(box).toHaveValue("31/02/2025");
  expect(onChange).not.toHaveBeenCalled();

  await userEvent.clear(box);
  await userEvent.type(box, "28022025");
  expect(show(onChange.mock.lastCall?.[0])).toEqual(["2025-02-28 09:30", "2025-02-28 09:30"]);
});

it("starts with the switches the values call for and refuses impossible hours", async () => {
  const onChange = vi.fn();
  renderKit(<DateTimeRangePicker start={new Date(2025, 2, 10, 9, 30)} end={new Date(2025, 2, 12, 18, 0)} onChange={onChange} />);
  expect(screen.getByRole("switch", { name: "Data de término" })).toBeChecked();
  expect(screen.getByRole("switch", { name: "Incluir hora" })).toBeChecked();

  const [startHours] = screen.getAllByRole("textbox", { name: "Horas" });
  await userEvent.clear(startHours as HTMLElement);
  await userEvent.type(startHours as HTMLElement, "27");
  expect(startHours).toHaveValue("2");
  expect(onChange).not.toHaveBeenCalled();
  await userEvent.type(startHours as HTMLElement, "{Enter}");
  expect(show(onChange.mock.lastCall?.[0])).toEqual(["2025-03-10 02:30", "2025-03-12 18:00"]);
});

it("re-normalises when the time switch goes off", async () => {
  const onChange = vi.fn();
  renderKit(<DateTimeRangePicker start={new Date(2025, 2, 10, 9, 30)} end={new Date(2025, 2, 10, 9, 30)} onChange={onChange} />);
  await userEvent.click(screen.getByRole("switch", { name: "Incluir hora" }));
  expect(show(onChange.mock.lastCall?.[0])).toEqual(["2025-03-10 00:00", "2025-03-10 23:59"]);
});
