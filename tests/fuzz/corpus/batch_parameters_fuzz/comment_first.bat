title
phases: 2
