// Where the task details open beside the page. Shows nothing until the task details
// are built.

export function TaskDetailsMount() {
  return null;
}
